/*
 * Declares the catalogue state, which turns a chosen tile into a page state, shows the catalogue's
 * buttons and ignores connection announcements.
 */
#ifndef KCORESTATESHOWCASE_H
#define KCORESTATESHOWCASE_H

#include "kcorestateinterface.h"

class KCoreStateShowcase : public KCoreStateInterface
{
    Q_OBJECT
public:
    explicit KCoreStateShowcase(class core *window);

    KCoreStateInterface *select_device(KAbstractDeviceTile *tile) override;
    void updateVisualElements() override;
    KCoreStateInterface *announce_connected(KCoreStateInterface *next, const QString &identity,
                                            quint32 serial) override;
};

#endif // KCORESTATESHOWCASE_H
