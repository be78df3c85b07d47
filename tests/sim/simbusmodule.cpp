/*
 * Answers one bus request the way a module would. respond() drops a request whose CRC or address
 * is wrong, then builds the body by function code, either reading and writing the 65536-byte
 * memory or reporting identity fields, and seals it with with_crc(). The fields write_answer,
 * unknown and unknown_functions choose which answer shape comes back.
 */
#include "simbusmodule.h"
#include "crc16.h"

namespace {
// Reads past the end as 0, so a short request yields register 0 and count 0 rather than failing.
quint8 at(const QByteArray &frame, int index)
{
    return index < frame.size() ? quint8(frame.at(index)) : 0;
}
}

SimBusModule::SimBusModule(quint8 bus_address)
    : address(bus_address)
    , memory(65536, '\0')
{
}

QByteArray SimBusModule::with_crc(const QByteArray &frame)
{
    // The CRC starts at 0xFFFF with polynomial 0xA001 and is appended low byte first.
    const quint16 crc = crc16(frame, 0xFFFF, 0xA001);
    QByteArray result = frame;
    result.append(char(crc & 0xFF));
    result.append(char(crc >> 8));
    return result;
}

bool SimBusModule::crc_ok(const QByteArray &frame)
{
    // Running the CRC over a frame that already carries its own CRC gives 0, so the frame needs no
    // splitting. Four bytes is the least that holds address, function and CRC.
    return frame.size() >= 4 && crc16(frame, 0xFFFF, 0xA001) == 0;
}

QByteArray SimBusModule::respond(const QByteArray &request)
{
    if (!crc_ok(request) || at(request, 0) != address)
        return QByteArray();
    const quint8 function = at(request, 1);
    QByteArray answer;
    answer.append(char(address));
    answer.append(char(function));

    // A listed function maps to 0, which no case takes, so it reaches default like any unknown
    // code.
    switch (unknown_functions.contains(function) ? 0 : function) {
    case 200: {
        // Register and count are big-endian; bytes 00 10 00 04 read 4 bytes from 16. The count
        // byte keeps only 8 bits, and mid() returns fewer bytes near the end of memory.
        const int reg = (at(request, 2) << 8) | at(request, 3);
        const int count = (at(request, 4) << 8) | at(request, 5);
        answer.append(char(count));
        answer.append(memory.mid(reg, count));
        break;
    }
    case 201: {
        const int reg = (at(request, 2) << 8) | at(request, 3);
        const int count = (at(request, 4) << 8) | at(request, 5);
        // Data starts at 7, past the count copy at 6; a short request yields fewer bytes, and only
        // those are written.
        const QByteArray data = request.mid(7, count);
        memory.replace(reg, data.size(), data);
        if (write_answer == WriteEcho)
            return request;
        if (write_answer == WriteAckCount)
            answer.append(char(count));
        break;
    }
    case 202:
        answer.append(char(type_id));
        break;
    case 203:
        answer.append(char(name.size()));
        answer.append(name);
        break;
    case 204:
    case 205: {
        const QByteArray &version = function == 204 ? fw_version : bl_version;
        answer.append(char(version.size()));
        answer.append(version);
        break;
    }
    case 206:
        answer.append(char(serial.size()));
        answer.append(serial);
        break;
    default:
        if (unknown == UnknownEcho)
            return request;
        if (unknown == UnknownSilent)
            return QByteArray();
        // The exception answer sets the function's high bit and adds code 1, so function 0x10
        // answers as 0x90.
        answer[1] = char(function | 0x80);
        answer.append(char(1));
        break;
    }
    return with_crc(answer);
}
