#include "zvr173models.h"

// name, suffix, inputs, outputs, external indicator, device type code
const KZVRx7xModel zvr173_model_table[zvr173_model_count] = {
    {"\u0417\u0412\u0420-173-101", "-173-101", 1, 1, 0, 50},
    {"\u0417\u0412\u0420-173-111", "-173-111", 1, 1, 0, 52},
    {"\u0417\u0412\u0420-173-201", "-173-201", 2, 2, 0, 51},
    {"\u0417\u0412\u0420-173-211", "-173-211", 2, 2, 0, 53},
};
