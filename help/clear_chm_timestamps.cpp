// Clears the two build times chmcmd writes into a .chm, so that the same sources always
// give the same file: the ITSF header's time stamp and the time record of the "#SYSTEM" file.
//   clear_chm_timestamps <file.chm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes are read least significant first, so the loop starts at the last byte and shifts each one
// in; for example, 0x34 0x12 with size 2 gives 0x1234. A read past the end throws
// std::out_of_range, which main turns into a refusal.
std::uint64_t ReadLittle(const Bytes& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes.at(at + i);
    return value;
}

// The directory's variable-length integers: seven bits a byte, high bit set on all but the last.
std::uint64_t ReadEncodedInteger(const Bytes& bytes, std::size_t& at) {
    // Groups come most significant first, so 0x81 0x00 gives 128. `at` is left just past the last
    // byte.
    std::uint64_t value = 0;
    std::uint8_t byte = 0;
    do {
        byte = bytes.at(at++);
        value = (value << 7) | (byte & 0x7F);
    } while (byte & 0x80);
    return value;
}

struct DirectoryEntry {
    std::uint64_t section = 0;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Looks the name up in the listing chunks ("PMGL") of the directory.
bool FindEntry(const Bytes& file, const std::string& wanted, DirectoryEntry& found) {
    // The directory's offset is at 0x48 in the ITSF header; without room for its header and the
    // "ITSP" mark, the file holds no directory this reader knows.
    const std::size_t directory = ReadLittle(file, 0x48, 8);
    if (file.size() < directory + 0x54 ||
        std::string(file.begin() + directory, file.begin() + directory + 4) != "ITSP") {
        return false;
    }
    const std::size_t headerLength = ReadLittle(file, directory + 8, 4);
    const std::size_t chunkSize = ReadLittle(file, directory + 0x10, 4);
    const std::size_t chunkCount = ReadLittle(file, directory + 0x2C, 4);
    for (std::size_t chunk = 0; chunk < chunkCount; ++chunk) {
        // Listing and index chunks follow the directory header back to back, each chunkSize bytes
        // long.
        const std::size_t start = directory + headerLength + chunk * chunkSize;
        if (std::string(file.begin() + start, file.begin() + start + 4) != "PMGL") continue;
        // The word after "PMGL" is the free space at the chunk's end, so entries stop there; they
        // begin 20 bytes into the chunk.
        const std::size_t end = start + chunkSize - ReadLittle(file, start + 4, 4);
        std::size_t at = start + 20;
        while (at < end) {
            const std::size_t nameLength = ReadEncodedInteger(file, at);
            const std::string name(file.begin() + at, file.begin() + at + nameLength);
            at += nameLength;
            DirectoryEntry entry;
            entry.section = ReadEncodedInteger(file, at);
            entry.offset = ReadEncodedInteger(file, at);
            entry.length = ReadEncodedInteger(file, at);
            // The first entry with the exact name wins; names are compared case-sensitively.
            if (name == wanted) {
                found = entry;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: clear_chm_timestamps <file.chm>\n");
        return 2;
    }
    Bytes file;
    {
        // A file that cannot be opened reads as empty and is then refused by the size check.
        std::ifstream in(argv[1], std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    try {
        if (file.size() < 0x60 || std::string(file.begin(), file.begin() + 4) != "ITSF") throw std::out_of_range("");
        // Bytes 0x10 to 0x13 of the ITSF header hold its time stamp.
        for (std::size_t i = 0x10; i < 0x14; ++i) file[i] = 0;

        DirectoryEntry system;
        // Only section 0 is handled, because its data is read at the offset straight from the
        // content start stored at 0x58.
        if (!FindEntry(file, "/#SYSTEM", system) || system.section != 0) throw std::out_of_range("");
        const std::size_t content = ReadLittle(file, 0x58, 8);
        std::size_t at = content + system.offset + 4;  // after the format version
        const std::size_t end = content + system.offset + system.length;
        constexpr std::uint64_t kTimeRecord = 10;
        // Each record is a 2-byte code, a 2-byte length and then its data. For example, code 10
        // with length 8 zeroes the 8 data bytes and moves `at` on by 12.
        while (at + 4 <= end) {
            const std::uint64_t code = ReadLittle(file, at, 2);
            const std::size_t length = ReadLittle(file, at + 2, 2);
            if (code == kTimeRecord) {
                for (std::size_t i = 0; i < length; ++i) file.at(at + 4 + i) = 0;
            }
            at += 4 + length;
        }
    } catch (const std::out_of_range&) {
        std::fprintf(stderr, "clear_chm_timestamps: %s is not a help file this tool knows\n", argv[1]);
        return 1;
    }
    // The file is rewritten only after every step above has succeeded.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return out ? 0 : 1;
}
