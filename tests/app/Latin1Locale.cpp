/*
 * Builds a Latin-1 locale with localedef, points LOCPATH at it and switches LC_CTYPE over; the
 * destructor restores the earlier locale, then the variable.
 */
#include "tests/app/Latin1Locale.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>

namespace apptest {

// A null locale only queries the name, copied here because a later setlocale may overwrite the
// returned buffer.
Latin1Locale::Latin1Locale() : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    if (const char* path = std::getenv("LOCPATH")) {
        previousPath_ = path;
    }
    // localedef warns about the categories the POSIX source leaves out; -c writes the locale
    // anyway.
    const std::string build = "localedef -c -i POSIX -f ISO-8859-1 '" +
                              folder_.File("latin1").string() + "' >/dev/null 2>&1";
    static_cast<void>(std::system(build.c_str()));
    setenv("LOCPATH", folder_.Path().c_str(), 1);
    inForce_ = std::setlocale(LC_CTYPE, "latin1") != nullptr &&
               std::string(nl_langinfo(CODESET)) == "ISO-8859-1";
}

Latin1Locale::~Latin1Locale() {
    std::setlocale(LC_CTYPE, previous_.c_str());
    // An unset LOCPATH stays distinct from an empty one.
    if (previousPath_) {
        setenv("LOCPATH", previousPath_->c_str(), 1);
    } else {
        unsetenv("LOCPATH");
    }
}

} // namespace apptest
