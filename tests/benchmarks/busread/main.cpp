// Reads a 1631-byte configuration image in 64-byte blocks from a simulated
// bus module and compares the time it took with the time a real line at the
// same speed needs: every byte at 10 bits, the module's turnaround of 3.5
// characters before it answers, and the silence of 50 characters that ends a
// frame. What is measured beyond the wire is the host side: the transport's
// waits and the endpoint's work, which follow the line's speed.
//
// The line runs at the tests' speed (SimSerialBus::test_baud), whose
// silence a busy machine's delays of the simulator stay far within;
// --baud N runs it at another, such as the devices' 9600 on an idle machine.
//
// The module keeps the wire's clock up to each answer's first character and
// hands the whole answer over then (a pseudo-terminal has no baud rate; see
// SimSerialBus), so a busy machine may delay an answer but never splits it.
// The host's read then ends its frame sooner than on a wire, by the answer's
// remaining characters; the module sums that lead for every answer, and it
// is added to the time measured, so each answer counts as complete when its
// last character would have arrived. A module held back past the host's
// first wait makes a block read fail; in report mode (--report-only, as
// CTest runs it) such a block is read again and counted, so only a wrong
// image or a block that never reads fails there.

#include "kmultidevmanager.h"
#include "kserial.h"
#include "simserialbus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

const int image_size = 1631;
const int block_size = 64;
const quint8 module_address = 9;
// A frame ends after about 50 character times of silence.
const int silence_chars = 50;
// Request: address, function, register, count (3 bytes), CRC.
const int request_chars = 9;
// Answer: address, function, count, the data, CRC.
const int answer_overhead = 5;
// The module answers 3.5 characters after the request (counted in halves).
const int turnaround_half_chars = 7;
const double target_ratio = 1.10;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments();

    int baud = SimSerialBus::test_baud;
    const int baud_at = arguments.indexOf(QStringLiteral("--baud"));
    if (baud_at >= 0) {
        bool ok = false;
        baud = arguments.value(baud_at + 1).toInt(&ok);
        if (!ok || baud <= 0) {
            out << "busread: --baud wants a speed in baud\n";
            return 2;
        }
    }

    SimSerialBus bus(baud);
    bus.set_request_wire_time(true);
    bus.set_paced(true);
    bus.add_module(module_address);
    QByteArray image(image_size, '\0');
    for (int i = 0; i < image_size; ++i)
        image[i] = char((i * 37 + 11) & 0xFF);
    bus.configure(module_address, [&](SimBusModule &m) { m.memory.replace(0, image_size, image); });
    if (!bus.start()) {
        out << "busread: no pseudo-terminal\n";
        return 2;
    }

    KSerial serial;
    if (!serial.open_location(bus.port_name(), bus.line_baud())) {
        out << "busread: can't open " << bus.port_name() << "\n";
        return 2;
    }
    KMultidevManager manager(&serial);
    manager.select_address(module_address);
    int type_id = 0;
    if (!manager.read_id(&type_id)) {
        out << "busread: the module does not answer\n";
        return 2;
    }

    const bool report_only = arguments.contains(QStringLiteral("--report-only"));
    const int attempts = report_only ? 5 : 1;
    int retried = 0;
    QByteArray read;
    int wire_half_chars = 0;
    const qint64 lead_before = bus.lead_ns();
    QElapsedTimer clock;
    clock.start();
    for (int address = 0; address < image_size; address += block_size) {
        QByteArray block(qMin(block_size, image_size - address), '\0');
        int attempt = 1;
        while (!manager.read_cfg_block(quint16(address), &block)) {
            if (attempt == attempts) {
                out << "busread: block at " << address << " failed\n";
                return 1;
            }
            ++attempt;
            ++retried;
        }
        read += block;
        wire_half_chars += 2 * (request_chars + block.size() + answer_overhead + silence_chars)
                + turnaround_half_chars;
    }
    const double measured_ms = clock.nsecsElapsed() / 1e6;
    const double lead_ms = (bus.lead_ns() - lead_before) / 1e6;
    const double host_ms = measured_ms + lead_ms;
    const double wire_chars = wire_half_chars / 2.0;
    // The line's own speed, the one both ends count their characters in.
    const double wire_ms = wire_chars * bus.char_time_ms();
    const double ratio = host_ms / wire_ms;

    if (read != image) {
        out << "busread: the image read differs from the module's\n";
        return 1;
    }
    out << "blocks:   " << (image_size + block_size - 1) / block_size << " of " << block_size
        << " bytes, " << image_size << " bytes in all\n";
    out << "measured: " << QString::number(measured_ms, 'f', 1) << " ms, answers handed over "
        << QString::number(lead_ms, 'f', 1) << " ms before their last characters\n";
    out << "counted:  " << QString::number(host_ms, 'f', 1)
        << " ms (each answer complete when its last character would have arrived)\n";
    out << "wire:     " << QString::number(wire_ms, 'f', 1) << " ms (" << wire_chars
        << " character times at " << bus.line_baud() << " baud)\n";
    out << "ratio:    " << QString::number(ratio, 'f', 3) << " (target <= " << target_ratio << ")\n";
    if (retried > 0)
        out << "retried:  " << retried
            << " block reads (the machine held the simulated module back; the ratio is not a figure)\n";
    if (report_only)
        return 0;
    return ratio <= target_ratio ? 0 : 1;
}
