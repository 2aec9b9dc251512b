/*
 * Gives QImage pixel memory from allocateBlock and a cleanup function, which returns the block
 * once the last copy of the picture is gone.
 */
#include "ui/canvas/bigimage.h"

#include "core/model/velkablok.h"

#include <new>

namespace korvalin {

namespace {

struct Block {
    unsigned char* data;
    size_t bytes;
};

void release(void* info) {
    auto* block = static_cast<Block*>(info);
    releaseBlock(block->data, block->bytes);
    delete block;
}

}  // namespace

QImage bigImage(QSize size, QImage::Format format) {
    if (size.isEmpty()) return {};
    const int depth = QImage(1, 1, format).depth();
    // Scan lines 4-byte aligned, as QImage keeps its own.
    const qsizetype perLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
    // Widened before multiplying, so large pictures do not overflow int. A 3-pixel line at 24 bits
    // takes (72 + 31) / 32 * 4 = 12 bytes.
    const size_t bytes = size_t(perLine) * size_t(size.height());
    auto* block = new Block{allocateBlock(bytes), bytes};
    return QImage(block->data, size.width(), size.height(), perLine, format, release, block);
}

}  // namespace korvalin
