#ifndef KPARAMFUNCTORS_H
#define KPARAMFUNCTORS_H

#include "kfunctor.h"

class KParamDesc;

// Common part of the transfer functors: the row of the plug-in's parameter
// table that a tree item stands for.
class KParamFunctor : public KFunctor
{
public:
    using KFunctor::KFunctor;

protected:
    // The item's parameter index; -1 for an item without a row, for an index
    // beyond the table, and (unless all_params) for a row without an image
    // address.
    int param_of(KWidgetTreeItem *item) const;
    static const KParamDesc &row(int index);
};

// Editors -> configuration image (data: QByteArray*, indexed by device address).
class wte_t : public KParamFunctor
{
public:
    wte_t() : KParamFunctor(false) {}
    int action(KWidgetTreeItem *item) override;
};

// Configuration image -> editors.
class etw_t : public KParamFunctor
{
public:
    etw_t() : KParamFunctor(false) {}
    int action(KWidgetTreeItem *item) override;
};

// Parsed configuration file -> editors (data: the KConfigNode root).
class ctw_t : public KParamFunctor
{
public:
    ctw_t() : KParamFunctor(true) {}
    int action(KWidgetTreeItem *item) override;
};

// Editors -> configuration file tree being built (data: its KConfigNode root).
class wtc_t : public KParamFunctor
{
public:
    wtc_t() : KParamFunctor(true) {}
    int action(KWidgetTreeItem *item) override;
};

// Editors -> each row's value as a save would store it (data: QHash<int,
// float>* by row index; a row noted already keeps its value).
class wtv_t : public KParamFunctor
{
public:
    wtv_t() : KParamFunctor(true) {}
    int action(KWidgetTreeItem *item) override;
};

// Configuration image -> compare column.
class ecw_t : public KParamFunctor
{
public:
    ecw_t() : KParamFunctor(false) {}
    int action(KWidgetTreeItem *item) override;
};

// Parsed configuration file -> compare column.
class ccw_t : public KParamFunctor
{
public:
    ccw_t() : KParamFunctor(true) {}
    int action(KWidgetTreeItem *item) override;
};

// The plug-in's shared functors. Set data and device immediately before a
// walk; a walk that may meet another walk of the same kind (an editor's change
// slot running a walk of its own) works on a copy: `ctw_t f = ctw; root->apply(f);`.
extern wte_t wte;
extern etw_t etw;
extern ctw_t ctw;
extern wtc_t wtc;
extern ecw_t ecw;
extern ccw_t ccw;

#endif // KPARAMFUNCTORS_H
