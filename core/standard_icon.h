#pragma once
// A style's standard icons, loaded once: a style builds a standard icon afresh from its image
// files at every request, and the switchers and move buttons of every window opened asked again.
#include <QIcon>
#include <QStyle>

namespace corvanta {

QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap icon);

}  // namespace corvanta
