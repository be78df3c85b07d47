#ifndef SIMHIDDEVICE_H
#define SIMHIDDEVICE_H

#include <QByteArray>
#include <QList>

// A simulated USB HID device as the host sees it through the report seam:
// it declares its report lengths (data bytes behind the report id), takes
// output reports and queues input reports. What it answers is the concern of
// the protocol subclass; how it misbehaves is chosen with set_fault().
class SimHidDevice
{
public:
    enum Fault {
        Normal,
        Silent,       // takes every request, answers nothing
        Late,         // each answer comes only after the host's read gave up
        CorruptCheck, // the answer's check byte is wrong
        Echo,         // every request comes back as its own answer
    };

    SimHidDevice(int input_length, int output_length);
    virtual ~SimHidDevice();

    int input_report_length() const { return input_length; }
    int output_report_length() const { return output_length; }

    // One output report from the host, without the report id.
    void write_report(const QByteArray &data);
    // The next input report for the host, without the report id; false when
    // none is waiting. After a read that waited in vain, a late answer
    // arrives; a read that does not wait (dropping stale input) leaves it.
    bool read_report(QByteArray *data, bool waited = true);
    int pending_reports() const { return input.size(); }

    void set_fault(Fault value) { fault = value; }
    // After this many more answers the device falls silent (unplugged half
    // way through a block, say); -1: never.
    void set_answers_left(int count) { answers_left = count; }

    // Every output report the device received, in order.
    QList<QByteArray> received;

protected:
    virtual void handle(const QByteArray &request) = 0;
    // Makes the answer's check wrong; the protocol knows where it sits.
    virtual void corrupt(QByteArray &answer) = 0;
    // The host polls for input; a device may decide to answer only now.
    virtual void before_read() {}
    // Queues one answer (padded to the input report), through the fault.
    void answer(const QByteArray &data);
    // Queues a report as it is, without any fault (the host polled it out).
    void queue(const QByteArray &data);

private:
    int input_length;
    int output_length;
    Fault fault = Normal;
    int answers_left = -1;
    QList<QByteArray> input;
    QList<QByteArray> held;
};

#endif // SIMHIDDEVICE_H
