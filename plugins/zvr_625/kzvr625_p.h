#ifndef KZVR625_P_H
#define KZVR625_P_H

#include <QtGlobal>

// What the source files of the ZVR-625 page share besides the class.
namespace zvr625 {

// Rows of zvr625_params.
enum Row {
    ROW_TX_COMM = 0, ROW_RX_COMM, ROW_TX_CODING, ROW_RX_CODING, ROW_PORT1, ROW_PORT2,
    ROW_SAFE_USED, ROW_SAFE1, ROW_SAFE2, ROW_UART_PROTO, ROW_BAUD, ROW_BIT_COUNT,
    ROW_STOP_BITS, ROW_PARITY, ROW_ROLE, ROW_SPI_BIT_COUNT
};

// Port directions, the indexes of the direction editors.
enum Direction : quint8 { DIR_OFF = 0, DIR_OUTPUTS = 1, DIR_INPUTS = 2 };

// Port types of the model code.
enum PortType { PORT_PLAIN = 0, PORT_OUTPUT_ONLY = 1, PORT_INPUT_ONLY = 2 };

} // namespace zvr625

#endif // KZVR625_P_H
