// Writing an output file whole or not at all, as QSaveFile does, for the parts of the
// program that have no Qt.
#pragma once

#include <string>

namespace korvalin {

// Writes bytes to path: into a new file created exclusively beside it (a name planted
// there, a symlink too, is never opened), renamed over path only when everything was
// written, so a failure leaves the old file as it was. An existing path keeps its
// permissions; a symlink is replaced by the file, not followed. The caller has refused a
// path that is a folder, a FIFO or a device. Any name the system allows is written: the
// temporary name's base is shortened when needed. False with a Czech reason, and no file left.
bool zapisCely(const std::string& path, const std::string& bytes, std::string& chyba);

}  // namespace korvalin
