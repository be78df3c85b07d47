// The drawn rack beside the settings.
#include "kzvr460.h"

void KZVR460::update_picture()
{
}
