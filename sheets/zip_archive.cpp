/*
 * Finds the members of a zip file held in memory and unpacks them one at a time.
 * read_zip_directory locates the end record from the back of the file, goes on to the zip64 record
 * where needed, and turns the central directory into entries; zip_entry picks one by name, and
 * read_zip_member unpacks it through a ZipReader over the same file. Offsets and lengths found in
 * the file are checked against its size before bytes are read through them. A failure comes back
 * as a worded reason, and unpacked_left carries the remaining allowance from one read to the next.
 */
#include "sheets/zip_archive.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "bytes/utf8.h"
#include "bytes/zip_layout.h"
#include "messages/messages.h"

namespace sheets {

namespace {

using namespace bytes::zip_layout;
using messages::Message;
using messages::say;

constexpr std::uint64_t most_deflate_ratio = 1032;

bytes::Made<ZipDirectory> refuse(std::string failure) { return {.value = {}, .reason = std::move(failure)}; }

bool fits(std::string_view file, std::uint64_t at, std::uint64_t size)
{
    // The sum at + size could wrap in 64 bits, so the size is compared with what is left after at;
    // the first test keeps that subtraction from going below zero. With 100 bytes, at 90 and size
    // 20, 20 <= 10 fails.
    return at <= file.size() && size <= file.size() - at;
}

bool signature_at(std::string_view file, std::uint64_t at, bytes::Field field, std::uint32_t signature)
{
    // Only the signature's own bytes are known to fit after this; a caller that reads further
    // fields needs the whole record checked too.
    return fits(file, at, field.end()) && number_at(file, at, field) == signature;
}

// Where the end record begins: the last one whose comment ends with the file.
std::optional<std::size_t> end_record_at(std::string_view file)
{
    if (file.size() < end_record::size) {
        return std::nullopt;
    }
    const std::size_t last = file.size() - end_record::size;
    const std::size_t first = last > longest_comment ? last - longest_comment : 0;
    // Starting one past last and decrementing in the test visits last down to first, both
    // included, and ends properly when first is 0 although at is unsigned.
    for (std::size_t at = last + 1; at-- > first;) {
        // The signature's bytes may also occur inside a comment, so the record must also account
        // for the rest of the file: with a 22-byte record at 73 and a 5-byte comment, 73 + 22 + 5
        // is a file of 100 bytes.
        if (number_at(file, at, end_record::signature_field) == end_record::signature &&
            at + end_record::size + number_at(file, at, end_record::comment_length) == file.size()) {
            return at;
        }
    }
    return std::nullopt;
}

struct DirectoryPlace {
    std::uint64_t entries = 0;
    std::uint64_t at = 0;
    std::uint64_t size = 0;
    std::uint64_t before = 0;  // where the records after the directory begin
    // When this is set the other fields are not to be used; read_zip_directory looks at it first.
    std::optional<Message> failure;
};

// The directory's place from the end record, or from the zip64 end record
// where the end record's fields say that it holds them.
DirectoryPlace directory_place(std::string_view file, std::size_t end_at)
{
    DirectoryPlace place{.entries = number_at(file, end_at, end_record::entries),
                         .at = number_at(file, end_at, end_record::directory_at),
                         .size = number_at(file, end_at, end_record::directory_size),
                         .before = end_at,
                         .failure = {}};
    if (number_at(file, end_at, end_record::disk) != 0 || number_at(file, end_at, end_record::directory_disk) != 0 ||
        number_at(file, end_at, end_record::entries_on_disk) != place.entries) {
        place.failure = Message::zip_in_several_parts;
        return place;
    }
    // One field of all ones is enough to need the zip64 record, and then all three values are
    // taken from there.
    if (place.entries != zip64_marker16 && place.at != zip64_marker32 && place.size != zip64_marker32) {
        return place;
    }
    // The locator stands directly before the end record. Where there is no room for it the offset
    // is held at 0 instead of wrapping, and the second half of the next test refuses that case.
    const std::size_t locator_at = end_at >= zip64_locator::size ? end_at - zip64_locator::size : 0;
    if (!signature_at(file, locator_at, zip64_locator::signature_field, zip64_locator::signature) ||
        end_at < zip64_locator::size) {
        place.failure = Message::zip64_record_missing;
        return place;
    }
    const std::uint64_t record_at = number_at(file, locator_at, zip64_locator::end_at);
    if (number_at(file, locator_at, zip64_locator::end_disk) != 0 ||
        number_at(file, locator_at, zip64_locator::disks) > 1) {
        place.failure = Message::zip_in_several_parts;
        return place;
    }
    // record_at comes from the file, so it must lie no later than the locator and leave room for a
    // whole record before any of its fields is read.
    if (record_at > locator_at || !fits(file, record_at, zip64_end_record::size) ||
        number_at(file, record_at, zip64_end_record::signature_field) != zip64_end_record::signature) {
        place.failure = Message::zip64_record_missing;
        return place;
    }
    place.entries = number_at(file, record_at, zip64_end_record::entries);
    place.at = number_at(file, record_at, zip64_end_record::directory_at);
    place.size = number_at(file, record_at, zip64_end_record::directory_size);
    // The directory must now end before the zip64 record, which itself stands ahead of the end
    // record.
    place.before = record_at;
    if (number_at(file, record_at, zip64_end_record::disk) != 0 ||
        number_at(file, record_at, zip64_end_record::directory_disk) != 0 ||
        number_at(file, record_at, zip64_end_record::entries_on_disk) != place.entries) {
        place.failure = Message::zip_in_several_parts;
    }
    return place;
}

// The zip64 values of an entry: each field that is all ones, in order, from the extra field's zip64 block.
bool read_zip64_extra(std::string_view extra, ZipEntry& entry)
{
    // The block holds values only for the fields marked with all ones, packed without gaps. If
    // size and header_at are marked but packed_size is not, size is at offset 0 of the block and
    // header_at at offset 8.
    const bool wants_size = entry.size == zip64_marker32;
    const bool wants_packed = entry.packed_size == zip64_marker32;
    const bool wants_header = entry.header_at == zip64_marker32;
    if (!wants_size && !wants_packed && !wants_header) {
        return true;
    }
    for (std::size_t at = 0; at + extra_block::header_size <= extra.size();) {
        const std::uint64_t id = number_at(extra, at, extra_block::id);
        const std::uint64_t length = number_at(extra, at, extra_block::length);
        const std::size_t block_at = at + extra_block::header_size;
        // The loop's condition keeps block_at within extra, so this subtraction cannot wrap; a
        // block that claims more than is left ends the search as a failure.
        if (length > extra.size() - block_at) {
            return false;
        }
        if (id == extra_block::zip64_id) {
            std::size_t field_at = block_at;
            const auto take = [&](bool wanted, std::uint64_t& value) {
                if (!wanted) {
                    return true;
                }
                if (field_at + 8 > block_at + length) {
                    return false;
                }
                value = number_at(extra, field_at, bytes::Field{0, 8});
                field_at += 8;
                return true;
            };
            // The order of these calls is the order of the values in the block, since each one
            // taken moves field_at on by 8. The first value missing stops the chain and fails the
            // entry.
            return take(wants_size, entry.size) && take(wants_packed, entry.packed_size) &&
                   take(wants_header, entry.header_at);
        }
        at = block_at + static_cast<std::size_t>(length);
    }
    // A field was marked but no zip64 block was found, so its true value is unknown and the entry
    // must not be used.
    return false;
}

// The member's refusal, which names it as {member}.
std::string member_failure(const ZipEntry& entry, Message message)
{
    return say(message, {{"member", bytes::visible_text(entry.name)}});
}

ZipMember refuse_member(std::string failure) { return {.value = {}, .reason = std::move(failure)}; }

// Where the member's data begins, after a local header that agrees with its entry; 0 when it does not.
std::uint64_t data_at(std::string_view file, const ZipEntry& entry)
{
    using namespace local_header;
    const std::uint64_t at = entry.header_at;
    // The signature test covers only its own field; the second test makes the rest of the fixed
    // header readable.
    if (!signature_at(file, at, local_header::signature_field, local_header::signature) ||
        !fits(file, at, local_header::size)) {
        return 0;
    }
    const std::uint64_t name_size = number_at(file, at, name_length);
    const std::uint64_t extra_size = number_at(file, at, extra_length);
    const std::uint64_t start = at + local_header::size + name_size + extra_size;
    // fits must come before substr and the name comparison, since the name's length is the local
    // header's own claim.
    if (!fits(file, at + local_header::size, name_size + extra_size) ||
        file.substr(at + local_header::size, name_size) != entry.name || number_at(file, at, method) != entry.method ||
        (number_at(file, at, flags) & encrypted_flag) != (entry.flags & encrypted_flag)) {
        return 0;
    }
    // Without a data descriptor the header holds the CRC and sizes too; all
    // ones stands for a zip64 size in its own extra field.
    if ((entry.flags & descriptor_flag) == 0) {
        const std::uint64_t packed = number_at(file, at, packed_size);
        const std::uint64_t unpacked = number_at(file, at, size_field);
        if (number_at(file, at, crc) != entry.crc || (packed != zip64_marker32 && packed != entry.packed_size) ||
            (unpacked != zip64_marker32 && unpacked != entry.size)) {
            return 0;
        }
    }
    // start is at least the size of a local header, which leaves 0 free to mean disagreement.
    return start;
}

// The tables of the CRC taken eight bytes a step: table 0 advances the CRC
// by one byte, table k by that byte followed by k zero bytes. Built when
// first asked for, not held in the program: the page carries its bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
CrcTables crc_tables()
{
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            // Bits are taken lowest first, hence the shift to the right and the polynomial in
            // reversed form. For n = 128, seven shifts bring the bit down to 1 and the eighth step
            // gives 0xEDB88320.
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
        }
        tables[0][n] = c;
    }
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (std::size_t n = 0; n < 256; ++n) {
            const std::uint32_t before = tables[k - 1][n];
            // This is the one-byte CRC step with a zero byte as input, applied to the previous
            // table's value, so the tables must be filled in rising order of k.
            tables[k][n] = (before >> 8U) ^ tables[0][before & 0xFFU];
        }
    }
    return tables;
}

// Four bytes from at, the first lowest, as the CRC takes them.
std::uint32_t little_endian_at(const char* at)
{
    // Built byte by byte, the value is the same on any host and at needs no alignment; four bytes
    // must be readable there. The bytes 01 02 00 00 give 0x0201, or 513. The cast keeps bytes from
    // 0x80 up from being sign-extended.
    std::uint32_t value = 0;
    for (int byte = 3; byte >= 0; --byte) {
        value = (value << 8U) | static_cast<unsigned char>(at[byte]);
    }
    return value;
}

}  // namespace

bytes::Made<ZipDirectory> read_zip_directory(std::string_view file)
{
    const std::optional<std::size_t> end_at = end_record_at(file);
    if (!end_at) {
        return refuse(say(Message::zip_directory_missing));
    }
    const DirectoryPlace place = directory_place(file, *end_at);
    if (place.failure) {
        return refuse(say(*place.failure));
    }
    // The directory must end no later than the record that describes it; testing place.at first
    // keeps the subtraction from wrapping.
    if (place.at > place.before || place.size > place.before - place.at) {
        return refuse(say(Message::zip_directory_outside_file));
    }
    // The claimed count is held against the room there is: with 46-byte entries, a directory of
    // 100 bytes can have at most 2. This and the limit below come before reserve, so a false count
    // allocates nothing.
    if (place.entries > place.size / directory_entry::size) {
        return refuse(say(Message::zip_directory_short));
    }
    if (place.entries > most_members) {
        return refuse(say(Message::zip_too_many_members, {{"most", most_members}}));
    }
    // Offsets from here on count from the directory's start, and the checks against this view keep
    // an entry from reaching past the directory's end.
    const std::string_view directory = file.substr(place.at, place.size);
    bytes::Made<ZipDirectory> read;
    read.value.reserve(place.entries);
    std::size_t at = 0;
    for (std::uint64_t count = 0; count < place.entries; ++count) {
        using namespace directory_entry;
        if (!signature_at(directory, at, directory_entry::signature_field, directory_entry::signature) ||
            !fits(directory, at, directory_entry::size)) {
            return refuse(say(Message::zip_directory_short));
        }
        const std::uint64_t name_size = number_at(directory, at, name_length);
        const std::uint64_t extra_size = number_at(directory, at, extra_length);
        const std::uint64_t comment_size = number_at(directory, at, comment_length);
        if (!fits(directory, at + directory_entry::size, name_size + extra_size + comment_size)) {
            return refuse(say(Message::zip_directory_short));
        }
        // The name is a view into file, so the file's bytes must outlive the entries.
        ZipEntry entry{.name = directory.substr(at + directory_entry::size, name_size),
                       .flags = static_cast<std::uint16_t>(number_at(directory, at, flags)),
                       .method = static_cast<std::uint16_t>(number_at(directory, at, method)),
                       .crc = static_cast<std::uint32_t>(number_at(directory, at, crc)),
                       .packed_size = number_at(directory, at, packed_size),
                       .size = number_at(directory, at, size_field),
                       .header_at = number_at(directory, at, local_header_at)};
        // This must follow the filling of the entry, because it recognises the values to replace
        // by their being all ones.
        if (!read_zip64_extra(directory.substr(at + directory_entry::size + name_size, extra_size), entry)) {
            return refuse(say(Message::zip64_size_missing, {{"member", bytes::visible_text(entry.name)}}));
        }
        if (number_at(directory, at, disk) != 0 && number_at(directory, at, disk) != zip64_marker16) {
            return refuse(say(Message::zip_in_several_parts));
        }
        read.value.push_back(entry);
        // The three variable parts follow the fixed entry, so the next one begins after them all.
        // The count ends the loop, not the directory's size.
        at += directory_entry::size + name_size + extra_size + comment_size;
    }
    return read;
}

const ZipEntry* zip_entry(const ZipDirectory& directory, std::string_view name)
{
    const auto found =
        std::find_if(directory.begin(), directory.end(), [name](const ZipEntry& entry) { return entry.name == name; });
    // The pointer leads into the directory's vector and holds only while that vector is neither
    // changed nor destroyed.
    return found == directory.end() ? nullptr : &*found;
}

ZipMember read_zip_member(ZipReader& reader, const ZipEntry& entry)
{
    if ((entry.flags & encrypted_flag) != 0) {
        return refuse_member(encrypted_message());
    }
    if (entry.method != stored && entry.method != deflated) {
        return refuse_member(say(Message::member_packed_by_other_method,
                                 {{"member", bytes::visible_text(entry.name)}, {"method", std::size_t{entry.method}}}));
    }
    // With a limit of 64 MiB and 40 already used, a member of 30 MiB is refused because the
    // members together are too large, and one of 70 MiB because it is too large by itself.
    if (entry.size > reader.unpacked_left) {
        return refuse_member(
            say(entry.size > largest_unpacked ? Message::member_too_large : Message::members_too_large,
                {{"member", bytes::visible_text(entry.name)}, {"most", largest_unpacked / 1024 / 1024}}));
    }
    // Deflate gives at most 1032 bytes for each of its own, one 258-byte
    // match in two bits: a member that claims more is damaged, and nothing
    // is allocated for it.
    if (entry.method == deflated && entry.size / most_deflate_ratio > entry.packed_size) {
        return refuse_member(member_failure(entry, Message::member_claims_too_much));
    }
    const std::uint64_t start = data_at(reader.file, entry);
    if (start == 0) {
        return refuse_member(member_failure(entry, Message::member_local_header_disagrees));
    }
    // data_at has checked only the header, its name and its extra field; the packed bytes that
    // follow are checked here.
    if (!fits(reader.file, start, entry.packed_size)) {
        return refuse_member(member_failure(entry, Message::member_cut_short));
    }
    const std::string_view packed = reader.file.substr(start, entry.packed_size);
    // The size is charged before unpacking and not given back if a later check fails, and reading
    // a member twice charges it twice. The comparison with unpacked_left above keeps this from
    // going below zero.
    reader.unpacked_left -= entry.size;
    ZipMember member;
    std::optional<std::uint32_t> crc;
    if (entry.method == stored) {
        if (entry.packed_size != entry.size) {
            return refuse_member(member_failure(entry, Message::member_stored_with_two_sizes));
        }
        member.value = packed;
    } else if (reader.inflate == nullptr) {
        return refuse_member(member_failure(entry, Message::member_without_inflater));
    } else {
        // The buffer has exactly the size the directory claims, so a stream that holds more is
        // reported as overflowing instead of making the string grow.
        member.value.resize(entry.size);
        const Inflated inflated = reader.inflate(packed, member.value);
        if (inflated.end == InflateEnd::overflowing) {
            return refuse_member(member_failure(entry, Message::member_inflates_to_more));
        }
        if (inflated.end == InflateEnd::damaged) {
            return refuse_member(member_failure(entry, Message::member_does_not_inflate));
        }
        // A stream that ends early would leave the zeros from resize at the end of the value, so
        // it is refused even though it ended properly.
        if (inflated.size != entry.size) {
            return refuse_member(member_failure(entry, Message::member_inflates_to_less));
        }
        crc = inflated.crc;
    }
    // The inflater's CRC is used where it gave one; otherwise, as for each stored member, it is
    // computed from the bytes.
    if ((crc ? *crc : zip_crc32(member.value)) != entry.crc) {
        return refuse_member(member_failure(entry, Message::member_fails_crc));
    }
    return member;
}

std::string encrypted_message() { return say(Message::workbook_encrypted); }

std::uint32_t zip_crc32(std::string_view bytes)
{
    // Built on the first call and kept for later ones; the language makes this initialisation
    // happen once even when threads call together.
    static const CrcTables tables = crc_tables();
    std::uint32_t crc = 0xFFFFFFFFU;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    for (; end - at >= 8; at += 8) {
        // The running CRC is four bytes wide, so it is mixed into the first four bytes only. The
        // first byte has seven more after it and goes through table 7, the last has none and goes
        // through table 0.
        const std::uint32_t low = crc ^ little_endian_at(at);
        const std::uint32_t high = little_endian_at(at + 4);
        crc = tables[7][low & 0xFFU] ^ tables[6][(low >> 8U) & 0xFFU] ^ tables[5][(low >> 16U) & 0xFFU] ^
              tables[4][low >> 24U] ^ tables[3][high & 0xFFU] ^ tables[2][(high >> 8U) & 0xFFU] ^
              tables[1][(high >> 16U) & 0xFFU] ^ tables[0][high >> 24U];
    }
    // The zero to seven bytes left over go one at a time: 20 bytes take two steps of eight and
    // four of these.
    for (; at != end; ++at) {
        crc = tables[0][(crc ^ static_cast<unsigned char>(*at)) & 0xFFU] ^ (crc >> 8U);
    }
    // The CRC starts as all ones and is inverted at the end, so empty input gives 0.
    return crc ^ 0xFFFFFFFFU;
}

}  // namespace sheets
