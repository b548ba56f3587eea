/*
 * Keeps icons by style pointer and icon number; one that came out null is asked for again.
 */
#include "core/standard_icon.h"

#include <map>
#include <utility>

namespace corvanta {

QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap icon) {
    static std::map<std::pair<const QStyle*, int>, QIcon> kept;
    QIcon& i = kept[{style, static_cast<int>(icon)}];
    if (i.isNull()) i = style->standardIcon(icon);
    return i;
}

}  // namespace corvanta
