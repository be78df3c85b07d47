#ifndef KFILEPROTO_H
#define KFILEPROTO_H

#include "kproto.h"
#include <QFile>

// A raw dump file standing in for a device: the byte at file offset A is the
// configuration byte at address A.
//
// Reading works on the file itself. Writing works on a copy of the file's
// bytes held in memory, and commit() replaces the file with the copy in one
// step, so a write that fails half-way through a page loses nothing of the
// old dump: until commit() the file on disk is untouched.
//
// A dump whose bytes the caller has read already (the window reads every
// chosen file once, with its own checks) is given as those bytes: reading and
// writing then work on them alone, and only commit() goes to the file.
class KFileProto : public KProto
{
    Q_OBJECT
public:
    enum Mode { ReadOnly, ReadWrite };

    // No configuration image comes near this size (addresses are 16 bits); a
    // larger file chosen to write a dump into is refused rather than copied
    // into memory.
    static constexpr qint64 max_dump_size = 16 * 1024 * 1024;

    explicit KFileProto(const QString &file_name, Mode mode = ReadOnly);
    // The dump at file_name as the caller read it: contents.
    KFileProto(const QString &file_name, const QByteArray &contents, Mode mode);
    ~KFileProto() override;

    bool open(const QString &file_name);
    bool open(const QString &file_name, const QByteArray &contents);
    bool is_open() const { return opened; }
    // Replaces the file with the written copy; false leaves the old file whole.
    bool commit();
    // Why the last commit failed, in the system's words.
    QString error_string() const { return write_error; }

    bool write_cfg_block(quint16 address, const QByteArray &data) override;
    bool write_cfg_data(quint16 address, quint8 value) override;
    bool read_cfg_block(quint16 address, QByteArray *data) override;
    bool read_cfg_data(quint16 address, quint8 *value) override;
    bool write_firmware(const QByteArray &packet) override;
    bool read_id(int *type_id) override;
    bool read_dev_string(QString *name) override;
    bool read_fw_version(KVersion *version) override;
    bool read_bl_version(KVersion *version) override;
    bool read_mfg_number(quint32 *number) override;

    QFile file;

private:
    bool write_at(qint64 offset, const QByteArray &data);
    bool read_at(qint64 offset, int count, QByteArray *data);

    Mode mode;
    bool opened = false;
    // Reads come from `copy` rather than from the file.
    bool held = false;
    QByteArray copy;
    QString write_error;
};

#endif // KFILEPROTO_H
