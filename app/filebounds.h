#ifndef FILEBOUNDS_H
#define FILEBOUNDS_H

#include "kfileproto.h"

#include <QtGlobal>

// The largest file of each kind the window reads. Configuration files,
// firmware files and dumps are read whole, and a file far larger than any
// device can use would keep the window busy for minutes and hold its size in
// memory long after; such a file is refused before anything of it is read,
// and one whose size says less than it holds is read no further than its
// bound and one byte (KChosenFile).
// Each bound lies far above the largest real file of its kind, so no real
// file meets it.

// The largest configuration file the pages write is some 1.5 KB (a two-
// channel converter; a gateway's address list adds a few hundred bytes), and
// files kept by hand only add comments: 1 MiB leaves them room hundreds of
// times over, while reading that much still takes well under a second.
constexpr qint64 max_config_file_size = qint64(1) << 20;

// A firmware file holds images of a device's program memory, at most a few
// hundred KiB, once per firmware kind for a table file, or as hexadecimal
// text twice the size for the YLM modules: 16 MiB is many times any of them.
constexpr qint64 max_firmware_file_size = qint64(16) << 20;

// A dump maps the 16-bit configuration addresses onto file offsets, so no
// device uses more than its first 64 KiB; the dump endpoint's own bound.
constexpr qint64 max_dump_file_size = KFileProto::max_dump_size;

#endif // FILEBOUNDS_H
