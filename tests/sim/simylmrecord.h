#ifndef SIMYLMRECORD_H
#define SIMYLMRECORD_H

#include <QByteArray>
#include <QList>

// How a YLM device gathers a firmware upload: the record bytes of each 0x03
// frame go behind those still waiting until the record's big-endian length
// field says it is whole. The record (length field included) then goes to
// records, and the rest of the frame (the zeros padding a record's last
// frame) is dropped. True when the bytes completed a record, which the
// device answers.
bool gather_ylm_record(QByteArray &partial, QList<QByteArray> &records, const QByteArray &bytes);

#endif // SIMYLMRECORD_H
