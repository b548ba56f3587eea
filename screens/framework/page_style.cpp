#include "screens/framework/page_style.h"

namespace corvanta::screens {

QFont pageFont() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    return f;
}

QFont headingFont() {
    QFont f = pageFont();
    f.setBold(true);
    return f;
}

}  // namespace corvanta::screens
