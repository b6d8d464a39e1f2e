/*
 * Packs bytes into gzip format and unpacks them again with zlib, in memory. Failure shows as an
 * empty string from Compress and as nullopt from Decompress.
 */
#include "engine/net/Gzip.h"

#include <zlib.h>

namespace Engine {

namespace {

constexpr int GzipWindow = 15 + 16; // zlib's way of asking for a gzip header and trailer

} // namespace

std::string Gzip::Compress(std::string_view bytes) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Room for the worst case, so a single deflate call with Z_FINISH can write everything;
    // total_out then trims the excess.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::optional<std::string> Gzip::Decompress(std::string_view data, size_t maxBytes) {
    z_stream z{};
    if (inflateInit2(&z, GzipWindow) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof(chunk);
        result = inflate(&z, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        out.append(chunk, sizeof(chunk) - z.avail_out);
        // Tested after each chunk, so output passes maxBytes by at most one chunk before being
        // refused. Exactly maxBytes is still accepted.
        if (out.size() > maxBytes) {
            result = Z_MEM_ERROR;
            break;
        }
        // Spare room in the chunk shows that zlib had nothing more to give. A full chunk may mean
        // output is still pending, so the loop goes round again.
        if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            result = Z_DATA_ERROR; // input ended before the stream did
            break;
        }
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

} // namespace Engine
