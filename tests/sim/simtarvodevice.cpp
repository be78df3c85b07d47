/*
 * Simulates a byte-protocol device with 64 KiB of configuration memory and scripted answers.
 * handle reads the command from byte 0 and a big-endian address from bytes 1–2. Command 0x01 reads
 * a memory byte, 0x02 writes byte 3, 0x03 passes 63 payload bytes to firmware reassembly, and 0x05
 * returns a version byte. Firmware chunks build up in assembling until the last_chunk mode closes
 * a packet, in firmware_chunk or, for OnPoll, in before_read.
 */
#include "simtarvodevice.h"

namespace {
const int report_length = 64;
const int chunk_length = 63;
}

SimTarvoDevice::SimTarvoDevice()
    : SimHidDevice(report_length, report_length)
    , memory(65536, '\0')
{
}

void SimTarvoDevice::set_text(int address, const QByteArray &text)
{
    memory.replace(address, text.size(), text);
}

void SimTarvoDevice::handle(const QByteArray &request)
{
    const quint8 command = quint8(request.at(0));
    // For example, bytes 0x12 0x34 give address 0x1234 (4660); the 65536-byte memory covers every
    // 16-bit address.
    const int address = (quint8(request.at(1)) << 8) | quint8(request.at(2));
    // Mapping commands in unknown_commands to 0 matches no case, so they get the unknown answer
    // like unlisted commands.
    switch (unknown_commands.contains(command) ? 0 : command) {
    case 0x01:
        answer(QByteArray(1, memory.at(address)));
        return;
    case 0x02:
        memory[address] = request.at(3);
        if (write_answer == WriteEcho)
            answer(request);
        else if (write_answer == WriteValue)
            answer(QByteArray(1, memory.at(address)));
        return;
    case 0x03:
        firmware_chunk(request.mid(1, chunk_length));
        return;
    case 0x05:
        // Byte 2 picks the version entry; an index of 3 or more falls through to the unknown
        // answer.
        if (quint8(request.at(2)) < 3) {
            answer(QByteArray(1, char(version[quint8(request.at(2))])));
            return;
        }
        break;
    default:
        break;
    }
    if (unknown == UnknownRefuse)
        answer(QByteArray("\x02\xFE", 2));
    else if (unknown == UnknownEcho)
        answer(request);
}

// The byte protocol has no check byte; a wrong answer is a flipped value.
void SimTarvoDevice::corrupt(QByteArray &answer)
{
    answer[0] = char(answer.at(0) ^ 0x01);
}

void SimTarvoDevice::firmware_chunk(const QByteArray &chunk)
{
    chunks.append(chunk);
    assembling.append(chunk);
    switch (last_chunk) {
    case ByLengthByte:
        // [position, 4 bytes][length][chunk]: complete once 5 + length came.
        if (assembling.size() >= 5 && assembling.size() >= 5 + quint8(assembling.at(4)))
            finish_packet(5 + quint8(assembling.at(4)));
        return;
    case EveryChunk:
        assembling.clear();
        // In this mode only chunks records anything; packets stays empty.
        answer(QByteArray(1, char(accept_firmware ? 0x11 : 0x22)));
        return;
    case OnPoll:
        return;
    }
}

void SimTarvoDevice::finish_packet(int length)
{
    packets.append(assembling.left(length));
    assembling.clear();
    answer(QByteArray(1, char(accept_firmware ? 0x11 : 0x22)));
}

void SimTarvoDevice::before_read()
{
    // A poll closes whatever was gathered as one packet, with no length check.
    if (last_chunk == OnPoll && !assembling.isEmpty())
        finish_packet(assembling.size());
}
