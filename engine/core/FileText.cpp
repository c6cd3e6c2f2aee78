/*
 * Reads a file in one go by seeking to its end for the size, sizing the string to match and
 * filling it.
 */
#include "engine/core/FileText.h"

#include <fstream>

namespace engine {

bool ReadFileText(const std::filesystem::path& file, std::string& out, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    // The error_code overload reports trouble as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return fail("cannot open");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot open");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return fail("cannot read");
    out.assign(static_cast<size_t>(size), '\0');
    in.seekg(0);
    in.read(out.data(), static_cast<std::streamsize>(size));
    // A short read sets the stream's fail state; `out` has already been overwritten by then.
    if (!in) return fail("cannot read");
    return true;
}

}  // namespace engine
