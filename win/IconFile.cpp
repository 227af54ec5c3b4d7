/*
 * Builds .ico files and PNG images in memory with no library: little-endian helpers write the icon
 * directory and bitmap entries, and big-endian ones write the PNG chunks. pngFile lays out
 * unfiltered RGBA rows and compresses them with its own one-block, fixed-code deflate. It wraps
 * that in a zlib stream with an Adler-32 trailer, and each chunk carries a CRC-32. iconFile builds
 * every PNG first, so that each directory entry can give its image's byte count and offset before
 * the images follow in the same order.
 */
#include "win/IconFile.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace win {

namespace {

// Little-endian, as the .ico directory and bitmap header need; only the low 16 bits of value are
// written.
void put16(std::vector<std::uint8_t> &out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Bytes of one row of the mask: one bit a pixel, rows padded to 32 bits.
std::size_t maskRowBytes(int side)
{
    // Rounds the bits up to whole 32-bit words: side 16 needs 4 bytes (two of them padding), and
    // side 48 needs 8.
    return static_cast<std::size_t>((side + 31) / 32) * 4;
}

// The sizes stored as PNG images.
bool storedAsPng(const IconImage &image)
{
    // The directory sizes and the image data written later must agree on this, and both call it.
    return image.side >= 256;
}

std::uint32_t bitmapBytes(const IconImage &image)
{
    const auto side = static_cast<std::size_t>(image.side);
    // Header, four bytes per colour pixel, then the mask: side 16 gives 40 + 1024 + 64 = 1128
    // bytes.
    return static_cast<std::uint32_t>(40 + side * side * 4 + side * maskRowBytes(image.side));
}

// Big-endian, as PNG stores its lengths, dimensions and checksums.
void putBig32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// --- deflate with the fixed codes -------------------------------------------

// Bits into bytes, the first bit the lowest.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t> &out)
        : out_(out)
    {}
    // Between calls fewer than 8 bits are pending, so held_ never overflows for the counts used
    // here (at most 13).
    void bits(std::uint32_t value, int count)
    {
        held_ |= value << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(held_ & 0xFF));
            held_ >>= 8;
            filled_ -= 8;
        }
    }
    // A Huffman code goes highest bit first.
    void code(std::uint32_t value, int length)
    {
        // Reverses the code so that bits(), which sends the lowest bit first, sends its highest
        // first: code 110 of length 3 goes out as 011.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= ((value >> i) & 1U) << (length - 1 - i);
        bits(reversed, length);
    }
    void finish()
    {
        // Pads the last byte with zero bits; the writer then starts afresh.
        if (filled_ > 0)
            out_.push_back(static_cast<std::uint8_t>(held_ & 0xFF));
        held_ = 0;
        filled_ = 0;
    }

private:
    std::vector<std::uint8_t> &out_;
    std::uint32_t held_ = 0;
    int filled_ = 0;
};

// A literal byte, the end of the block (256) or a length code (257-285).
void putSymbol(BitWriter &w, int symbol)
{
    // The four ranges of deflate's fixed code, of 8, 9, 7 and 8 bits, each counting up from its
    // first code.
    if (symbol < 144)
        w.code(0x30 + static_cast<std::uint32_t>(symbol), 8);
    else if (symbol < 256)
        w.code(0x190 + static_cast<std::uint32_t>(symbol - 144), 9);
    else if (symbol < 280)
        w.code(static_cast<std::uint32_t>(symbol - 256), 7);
    else
        w.code(0xC0 + static_cast<std::uint32_t>(symbol - 280), 8);
}

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                            33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void putMatch(BitWriter &w, int length, int distance)
{
    // Finds the last base not above length, so length must be 3 to 258: length 20 gives base 19 at
    // index 12, which is symbol 269 with 1 in 2 extra bits.
    int l = 28;
    while (kLengthBase[static_cast<std::size_t>(l)] > length)
        --l;
    putSymbol(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]),
           kLengthExtra[static_cast<std::size_t>(l)]);
    // The same for distance, which must be at least 1: distance 100 gives base 97 at index 13,
    // sent as the fixed 5-bit code 13 with 3 in 5 extra bits.
    int d = 29;
    while (kDistanceBase[static_cast<std::size_t>(d)] > distance)
        --d;
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(d)]),
           kDistanceExtra[static_cast<std::size_t>(d)]);
}

// `data` as one deflate block with the fixed codes: the longest match among
// the last few places where the next three bytes were seen, else a literal.
void deflate(const std::vector<std::uint8_t> &data, std::vector<std::uint8_t> &out)
{
    constexpr int kWindow = 32768;
    constexpr int kMaxLength = 258;
    constexpr int kTries = 32;
    constexpr std::size_t kHashSize = 1 << 15;
    // Hashes the three bytes from at; callers check that at + 2 is in range.
    const auto hash = [&](std::size_t at) {
        return ((data[at] << 10) ^ (data[at + 1] << 5) ^ data[at + 2]) & (kHashSize - 1);
    };
    // For each hash, head holds the latest position seen; previous links each position to the one
    // before it with the same hash, so chains run newest first.
    std::vector<int> head(kHashSize, -1);
    std::vector<int> previous(data.size(), -1);
    const auto remember = [&](std::size_t at) {
        if (at + 2 < data.size()) {
            const std::size_t h = hash(at);
            previous[at] = head[h];
            head[h] = static_cast<int>(at);
        }
    };

    BitWriter w(out);
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes
    std::size_t at = 0;
    while (at < data.size()) {
        int bestLength = 0;
        int bestDistance = 0;
        if (at + 2 < data.size()) {
            int candidate = head[hash(at)];
            // A match stops at 258 bytes or at the end of data; it may run past at and overlap
            // what it copies.
            const int limit = static_cast<int>(std::min<std::size_t>(kMaxLength, data.size() - at));
            for (int tries = 0; candidate >= 0 && tries < kTries; ++tries) {
                const int distance = static_cast<int>(at) - candidate;
                // Chains go back in position, so every later candidate is even farther away and
                // outside the window.
                if (distance > kWindow)
                    break;
                int length = 0;
                while (length < limit && data[static_cast<std::size_t>(candidate + length)] == data[at + length])
                    ++length;
                // A hash collision only gives a short match; on ties the nearer candidate, found
                // first, is kept.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit)
                        break;
                }
                candidate = previous[static_cast<std::size_t>(candidate)];
            }
        }
        // Greedy: a match of 3 or more bytes is taken at once, and every byte it covers enters the
        // chains so that later matches can start inside it.
        if (bestLength >= 3) {
            putMatch(w, bestLength, bestDistance);
            for (int i = 0; i < bestLength; ++i)
                remember(at + static_cast<std::size_t>(i));
            at += static_cast<std::size_t>(bestLength);
        } else {
            // Also taken when fewer than three bytes are left, since those are never hashed.
            putSymbol(w, data[at]);
            remember(at);
            ++at;
        }
    }
    // Empty data gives just the block header and this end symbol: 10 bits in 2 bytes.
    putSymbol(w, 256);
    w.finish();
}

std::uint32_t crc32(const std::uint8_t *data, std::size_t size, std::uint32_t crc = 0)
{
    // Inverted at both ends, so passing an earlier result as crc continues that checksum over more
    // bytes; it works bit by bit, lowest bit first, with no table.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
    }
    return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t> &data)
{
    // Both sums are kept below the modulus after each byte; empty data gives 1.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521U;
        b = (b + a) % 65521U;
    }
    return (b << 16) | a;
}

void putChunk(std::vector<std::uint8_t> &out, const char (&type)[5], const std::vector<std::uint8_t> &data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data, not the length written before them.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + start, out.size() - start));
}

} // namespace

std::vector<std::uint8_t> pngFile(const IconImage &image)
{
    const auto side = static_cast<std::uint32_t>(image.side);
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBig32(header, side);
    putBig32(header, side);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter choice, not interlaced
    putChunk(out, "IHDR", header);

    // Each row: its filter (none), then red, green, blue, alpha.
    std::vector<std::uint8_t> raw;
    // Each row is one filter byte plus four bytes per pixel: side 256 gives 262,400 bytes before
    // compression.
    raw.reserve(static_cast<std::size_t>(side) * (1 + 4 * static_cast<std::size_t>(side)));
    for (std::uint32_t y = 0; y < side; ++y) {
        raw.push_back(0);
        for (std::uint32_t x = 0; x < side; ++x) {
            // pixels must hold at least side × side entries.
            const std::uint32_t p = image.pixels[static_cast<std::size_t>(y * side + x)];
            // 0xAARRGGBB becomes the bytes R, G, B, A.
            raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                   static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    }
    // The zlib stream: deflate with a 32 KiB window, no dictionary.
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    deflate(raw, zlib);
    // The zlib trailer checks the uncompressed rows and is written big-endian.
    putBig32(zlib, adler32(raw));
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> iconFile(const std::vector<IconImage> &images)
{
    std::vector<std::uint8_t> out;
    // The directory: reserved, type 1 (icon), the number of images.
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));

    std::vector<std::vector<std::uint8_t>> pngs;
    for (const IconImage &image : images)
        pngs.push_back(storedAsPng(image) ? pngFile(image) : std::vector<std::uint8_t>{});
    const auto imageBytes = [&](std::size_t i) {
        return storedAsPng(images[i]) ? static_cast<std::uint32_t>(pngs[i].size()) : bitmapBytes(images[i]);
    };

    // Image data begins after the 6-byte header and one 16-byte entry per image: with three images
    // it starts at 54.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage &image = images[i];
        // Width and height, 0 standing for 256; no palette; one plane of
        // 32 bits a pixel; the image's size and place in the file.
        const auto side = static_cast<std::uint8_t>(image.side >= 256 ? 0 : image.side);
        out.push_back(side);
        out.push_back(side);
        out.push_back(0);
        out.push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, imageBytes(i));
        put32(out, offset);
        // Offsets accumulate in image order, which the data loop below follows.
        offset += imageBytes(i);
    }

    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage &image = images[i];
        if (storedAsPng(image)) {
            out.insert(out.end(), pngs[i].begin(), pngs[i].end());
            continue;
        }
        const int n = image.side;
        // BITMAPINFOHEADER; the height counts the colour rows and the mask.
        put32(out, 40);
        put32(out, static_cast<std::uint32_t>(n));
        put32(out, static_cast<std::uint32_t>(2 * n));
        put16(out, 1);
        put16(out, 32);
        put32(out, 0); // BI_RGB
        // The colour rows and the mask together.
        put32(out, bitmapBytes(image) - 40);
        // The resolution and colour-count fields, all zero.
        for (int i = 0; i < 4; ++i)
            put32(out, 0);
        // Both the colours and the mask go from the bottom row up.
        for (int y = n - 1; y >= 0; --y) {
            // put32 writes 0xAARRGGBB little-endian, which gives the B, G, R, A byte order that a
            // 32-bit bitmap holds.
            for (int x = 0; x < n; ++x)
                put32(out, image.pixels[static_cast<std::size_t>(y * n + x)]);
        }
        for (int y = n - 1; y >= 0; --y) {
            std::vector<std::uint8_t> row(maskRowBytes(n), 0);
            for (int x = 0; x < n; ++x) {
                // A mask bit is set only where alpha is 0; in each byte the leftmost pixel takes
                // the highest bit.
                if ((image.pixels[static_cast<std::size_t>(y * n + x)] >> 24) == 0)
                    row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    return out;
}

} // namespace win
