/*
 * Builds a PNG in one growing string, compressing each row as it arrives. The constructor writes
 * everything up to the image data, AddRows filters each row and feeds it to Deflate, and Finish
 * fills in the data length, closes the file and moves it out. They share `ok`, which is set once
 * construction succeeds and drops at the first failure or after Finish, so one encoder yields at
 * most one file.
 */
#include "platform/render/PngEncoder.hpp"

#include <limits>

#include <zlib.h>

namespace {

constexpr std::size_t BytesPerPixel = 4;
constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Each row of the image data starts with its filter: 1 is "Sub", each byte less the
// same channel of the pixel to its left.
constexpr std::uint8_t SubFilter = 1;
// A chunk's length is a 31-bit number.
constexpr std::size_t LargestChunk = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
// The size of the buffer deflate writes into, 64 KiB. It does not limit a row's output, since
// Deflate empties the buffer as often as it fills.
constexpr std::size_t OutputChunk = 1 << 16;

// The highest byte goes first, as PNG wants: 1080 (0x438) becomes 00 00 04 38.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// Overwrites four bytes that must already be there, as indexing does not grow the string.
void PutBigEndianAt(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

// The CRC of a chunk's type and data, which start at `typeAt`, appended after them.
void PutCrc(std::string& out, std::size_t typeAt) {
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    // The sum is worked out before the append, which may move the string's buffer and leave
    // `checked` pointing at the old one.
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(out.size() - typeAt))));
}

// A chunk: its length, type and data, and the CRC of type and data.
void PutChunk(std::string& out, const char (&type)[5], std::string_view data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    // The array's fifth character is the literal's closing null, which does not belong in the
    // file.
    out.append(type, 4);
    out.append(data);
    PutCrc(out, typeAt);
}

std::string Header(glm::ivec2 size) {
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(size.x));
    PutBigEndian(header, static_cast<std::uint32_t>(size.y));
    // 8 bits a channel, colour with alpha, deflate, adaptive filtering, no interlace.
    header += std::string{8, 6, 0, 0, 0};
    return header;
}

// Differences wrap modulo 256, so a channel going from 100 to 103 stores 3 and one going from 103
// to 100 stores 253. They are taken from the unfiltered row, and the first pixel counts zero as
// its left neighbour. `out` must already hold rowBytes + 1 bytes.
void FilterRow(const std::uint8_t* row, std::size_t rowBytes, std::vector<std::uint8_t>& out) {
    out[0] = SubFilter;
    for (std::size_t i = 0; i < rowBytes; ++i) {
        const std::uint8_t left = i >= BytesPerPixel ? row[i - BytesPerPixel] : 0;
        out[i + 1] = static_cast<std::uint8_t>(row[i] - left);
    }
}

} // namespace

struct PngEncoder::Stream {
    // Zeroed so that zlib uses its own allocators. It must stay declared before `open`, whose
    // initialiser uses it.
    z_stream z{};
    bool open = deflateInit(&z, Z_BEST_SPEED) == Z_OK;
    ~Stream() {
        if (open) deflateEnd(&z);
    }
};

bool PngEncoder::Encode(std::span<const std::uint8_t> rgba, glm::ivec2 size, std::string& png) {
    png.clear();
    PngEncoder encoder(size);
    if (size.x <= 0 || size.y <= 0) return false;
    // Computed after the sign check, because a negative width cast to size_t would become a huge
    // number.
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * BytesPerPixel;
    if (rgba.size() != rowBytes * static_cast<std::size_t>(size.y)) return false;
    return encoder.AddRows(rgba) && encoder.Finish(png);
}

// Each early return leaves `ok` false, which makes AddRows and Finish refuse, so a caller learns
// of a bad size there.
PngEncoder::PngEncoder(glm::ivec2 size) : size(size) {
    if (size.x <= 0 || size.y <= 0) return;
    rowBytes = static_cast<std::size_t>(size.x) * BytesPerPixel;
    if (rowBytes + 1 > LargestChunk) return;
    stream = std::make_unique<Stream>();
    if (!stream->open) return;
    ok = true;
    file.append(reinterpret_cast<const char*>(Signature), sizeof Signature);
    PutChunk(file, "IHDR", Header(size));
    // One image data chunk holds all the rows; its length is known at the end.
    PutBigEndian(file, 0);
    file.append("IDAT", 4);
    // The first compressed byte, at offset 41: 8 for the signature, 25 for the header chunk, then
    // 4 each for this chunk's length and type. Finish counts back from here to both.
    dataAt = file.size();
    filtered.resize(rowBytes + 1);
    chunk.resize(OutputChunk);
}

PngEncoder::~PngEncoder() = default;

bool PngEncoder::AddRows(std::span<const std::uint8_t> rows) {
    // Must come before the division, since rowBytes is still zero when the size was refused.
    if (!ok) return false;
    const std::size_t count = rows.size() / rowBytes;
    ok = rows.size() % rowBytes == 0 && count <= static_cast<std::size_t>(size.y - rowsAdded);
    for (std::size_t row = 0; ok && row < count; ++row) {
        FilterRow(rows.data() + rowBytes * row, rowBytes, filtered);
        ++rowsAdded;
        // All rows form one zlib stream, so just the last may end it; finishing earlier would
        // leave no way to add the rest.
        ok = Deflate(filtered, rowsAdded == size.y ? Z_FINISH : Z_NO_FLUSH);
    }
    return ok;
}

bool PngEncoder::Deflate(const std::vector<std::uint8_t>& input, int flush) {
    z_stream& z = stream->z;
    // The cast is for zlib's non-const field; deflate does not write to its input.
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    int result = Z_OK;
    // A full buffer may mean that more output is waiting, so deflate is called again. If nothing
    // was left after all, that extra call gives Z_BUF_ERROR, which counts as success below unless
    // the stream is being finished.
    do {
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
        result = deflate(&z, flush);
        file.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - z.avail_out);
    } while (result == Z_OK && (z.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END)));
    if (file.size() - dataAt > LargestChunk) return false;
    return flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
}

bool PngEncoder::Finish(std::string& png) {
    png.clear();
    // Asking too early changes nothing in the encoder, so the missing rows can still be added and
    // Finish called again.
    if (!ok || rowsAdded != size.y) return false;
    ok = false;
    // The length covers the data without the type, and has to be taken before the CRC is appended,
    // or it would count those four bytes too. The CRC then starts at the type, four bytes before
    // the data.
    PutBigEndianAt(file, dataAt - 8, static_cast<std::uint32_t>(file.size() - dataAt));
    PutCrc(file, dataAt - 4);
    PutChunk(file, "IEND", {});
    png = std::move(file);
    file.clear();
    return true;
}
