#ifndef KZVR625FUNCTORS_H
#define KZVR625FUNCTORS_H

#include "kparamfunctors.h"

class KDevice;
class QLabel;

// The compare functors of the ZVR-625 page. The commutation and line-coding
// combos offer only the choices the other direction allows, so the
// framework's compare (a combo item's text) could not show a stored choice
// the combo lacks now; these show the text from the whole option list.
namespace zvr625 {

// Configuration image -> compare column (data: the image, indexed by address).
class ecw_t : public KParamFunctor
{
public:
    ecw_t() : KParamFunctor(false) {}
    int action(KWidgetTreeItem *item) override;
};

// Parsed configuration file -> compare column (data: the KConfigNode root).
class ccw_t : public KParamFunctor
{
public:
    ccw_t() : KParamFunctor(true) {}
    int action(KWidgetTreeItem *item) override;
};

// The page's shared instances; a walk points one at its store and works
// on a copy.
extern ecw_t ecw;
extern ccw_t ccw;

} // namespace zvr625

// Puts a stored code into the item's compare cell: rows 0 and 1 as a
// commutation name, rows 2 and 3 as a line coding name (a code outside the
// list leaves the cell as it was), later rows through the page's hook and
// the framework's presenter. label: the compare widget when it is a label.
void show_list_value(KDevice *device, int param_index, KWidgetTreeItem *item, float value,
                     QLabel *label);

#endif // KZVR625FUNCTORS_H
