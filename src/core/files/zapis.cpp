/*
 * Writes a file by filling a temporary one in the same folder and renaming it over the target as
 * the last step. TDocasny owns the descriptor and the temporary name, so each early return closes
 * and removes what was created. Staying in one folder matters, because rename does not work across
 * file systems.
 */
#include "zapis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

namespace korvalin {

namespace {

// Closes the descriptor and removes the temporary file unless it was renamed.
class TDocasny {
public:
    TDocasny() = default;
    TDocasny(const TDocasny&) = delete;
    TDocasny& operator=(const TDocasny&) = delete;
    ~TDocasny() {
        if (fd >= 0) ::close(fd);
        if (!jmeno.empty()) ::unlink(jmeno.c_str());
    }
    // 0 is a valid descriptor, so -1 marks that none is open.
    int fd = -1;
    std::string jmeno;  // "" once renamed
};

std::string duvod(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR: return "složka neexistuje.";
        case EROFS: return "disk je jen pro čtení.";
        case EACCES:
        case EPERM: return "přístup odepřen.";
        case EISDIR: return "je to složka, ne soubor.";
        case ENOSPC: return "na disku není místo.";
        default: return std::string(std::strerror(err)) + ".";
    }
}

// The temporary file's name beside path: the name with the suffix, its base shortened
// when the whole would be longer than a name may be (a name of 250 bytes is written too).
std::string docasneJmeno(const std::string& path, const std::string& suffix) {
    const size_t slash = path.rfind('/');
    const std::string slozka = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const size_t zacatek = slash == std::string::npos ? 0 : slash + 1;
    long nejvic = ::pathconf(slozka.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when it fails or knows no limit.
    if (nejvic <= 0) nejvic = 255;
    const size_t jmeno = path.size() - zacatek;
    if (jmeno + suffix.size() <= size_t(nejvic)) return path + suffix;
    const size_t zbyva = size_t(nejvic) > suffix.size() ? size_t(nejvic) - suffix.size() : 1;
    return path.substr(0, zacatek + std::min(jmeno, zbyva)) + suffix;
}

}  // namespace

bool zapisCely(const std::string& path, const std::string& bytes, std::string& chyba) {
    TDocasny tmp;
    std::random_device rd;
    char suffix[16];
    // Only a name already taken leads to another try, with a new random suffix; the 101st
    // collision gives up.
    for (int pokus = 0; tmp.fd < 0; ++pokus) {
        std::snprintf(suffix, sizeof suffix, ".%08x", unsigned(rd()));
        const std::string jmeno = docasneJmeno(path, std::string(suffix) + ".tmp");
        tmp.fd = ::open(jmeno.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (tmp.fd >= 0) {
            // Stored only after open succeeded, so the destructor never removes a file that
            // somebody else created under this name.
            tmp.jmeno = jmeno;
        } else if (errno != EEXIST || pokus == 100) {
            chyba = duvod(errno);
            return false;
        }
    }
    struct stat puvodni {};
    // For a new path stat fails, and the mode stays 0666 reduced by the umask.
    if (::stat(path.c_str(), &puvodni) == 0) ::fchmod(tmp.fd, puvodni.st_mode & 07777);
    for (size_t hotovo = 0; hotovo < bytes.size();) {
        // write may take only a part of the data, so the loop continues from hotovo.
        const ssize_t n = ::write(tmp.fd, bytes.data() + hotovo, bytes.size() - hotovo);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            chyba = duvod(n < 0 ? errno : EIO);
            return false;
        }
        hotovo += size_t(n);
    }
    // The order matters: the data reach the disk before the name points to them. The descriptor is
    // set to -1 even when close fails, so the destructor does not close it a second time.
    if (::fsync(tmp.fd) != 0 || ::close(std::exchange(tmp.fd, -1)) != 0 ||
        ::rename(tmp.jmeno.c_str(), path.c_str()) != 0) {
        chyba = duvod(errno);
        return false;
    }
    // The temporary name no longer exists after the rename; clearing it keeps the destructor from
    // unlinking.
    tmp.jmeno.clear();
    return true;
}

}  // namespace korvalin
