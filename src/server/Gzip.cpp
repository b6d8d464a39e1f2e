/*
 * Packs and unpacks whole gzip buffers in memory with zlib. Compress works in one step, while
 * Decompress goes block by block to enforce a size limit.
 */
#include "server/Gzip.h"

#include <zlib.h>

#include <cstring>

namespace Tandor::Gzip {

std::string Compress(std::string_view data) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest possible output, so a single deflate call with Z_FINISH has
    // room for all of it.
    std::string out(deflateBound(&z, uLong(data.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::optional<std::string> Decompress(std::string_view data, std::size_t maxBytes) {
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer, so raw or
    // zlib-wrapped data is refused.
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        // Truncated or empty input also ends here: inflate reports Z_BUF_ERROR when it can make no
        // progress.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            return std::nullopt;
        }
        std::size_t produced = sizeof buf - z.avail_out;
        // Checked as it grows: a small bomb must not get to allocate its full size.
        if (out.size() + produced > maxBytes) {
            inflateEnd(&z);
            return std::nullopt;
        }
        out.append(buf, produced);
        if (rc == Z_OK && z.avail_in == 0 && produced == 0) {
            inflateEnd(&z);
            return std::nullopt;
        }
    }
    inflateEnd(&z);
    return out;
}

} // namespace Tandor::Gzip
