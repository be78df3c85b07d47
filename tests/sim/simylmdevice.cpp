#include "simylmdevice.h"
#include "simylmrecord.h"

namespace {
const int frame_payload = 63;
// The configuration a new firmware forgets: the settings window of every
// YLM model (addresses 1 to 80) and the type id.
const int config_first = 1;
const int config_count = 80;
const int type_id_address = 104;
}

void SimYlmDevice::handle(const QByteArray &request)
{
    switch (quint8(request.at(0))) {
    case 0x03:
        if (gather_ylm_record(gathering, records, request.mid(1, frame_payload)))
            reply(record_answer);
        return;
    case 0x04:
        ++end_frames;
        if (erase_on_end) {
            memory.replace(config_first, config_count, QByteArray(config_count, char(0xFF)));
            memory[type_id_address] = char(0xFF);
        }
        reply(end_answer);
        return;
    default:
        SimTarvoDevice::handle(request);
    }
}

void SimYlmDevice::reply(int code)
{
    if (code != Silent)
        answer(QByteArray(1, char(code)));
}
