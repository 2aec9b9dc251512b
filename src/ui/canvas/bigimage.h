// A picture in a block of its own from the system (huge pages where offered): a map-sized
// picture otherwise pays a page fault every 4 KB the first time it is written.
#pragma once

#include <QImage>
#include <QSize>

namespace korvalin {

// A zeroed picture of `size` in `format`; null for an empty size.
QImage bigImage(QSize size, QImage::Format format);

}  // namespace korvalin
