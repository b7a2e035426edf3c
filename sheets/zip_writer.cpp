#include "sheets/zip_writer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bytes/zip_layout.h"
#include "sheets/zip_archive.h"

namespace sheets {

namespace {

using namespace bytes::zip_layout;

// Version 2.0 made the members and is needed to read them, as most zip writers say.
constexpr std::uint16_t version = 20;
// 1 January 1980, 00:00, the first day a zip's MS-DOS date can hold.
constexpr std::uint16_t first_date = (1U << 5U) | 1U;

// A record of size bytes with its signature, to be filled in field by field.
std::string record(std::size_t size, bytes::Field signature_field, std::uint32_t signature)
{
    std::string bytes(size, '\0');
    put_number(bytes, 0, signature_field, signature);
    return bytes;
}

// The fields a member's local header and its directory entry both hold, each
// where its record has it.
struct MemberFields {
    bytes::Field needed;
    bytes::Field method;
    bytes::Field date;
    bytes::Field crc;
    bytes::Field packed_size;
    bytes::Field size;
    bytes::Field name_length;
};
constexpr MemberFields local_fields{local_header::needed,     local_header::method,      local_header::date,
                                    local_header::crc,        local_header::packed_size, local_header::size_field,
                                    local_header::name_length};
constexpr MemberFields directory_fields{
    directory_entry::needed,      directory_entry::method,     directory_entry::date,       directory_entry::crc,
    directory_entry::packed_size, directory_entry::size_field, directory_entry::name_length};

void put_member(std::string& bytes, const MemberFields& fields, const StoredMember& member, std::uint32_t crc)
{
    put_number(bytes, 0, fields.needed, version);
    put_number(bytes, 0, fields.method, stored);
    put_number(bytes, 0, fields.date, first_date);
    put_number(bytes, 0, fields.crc, crc);
    put_number(bytes, 0, fields.packed_size, member.bytes.size());
    put_number(bytes, 0, fields.size, member.bytes.size());
    put_number(bytes, 0, fields.name_length, member.name.size());
}

}  // namespace

std::string stored_zip(std::span<const StoredMember> members)
{
    std::string zip;
    std::string directory;
    for (const StoredMember& member : members) {
        const std::uint32_t crc = zip_crc32(member.bytes);
        const std::size_t header_at = zip.size();
        std::string header = record(local_header::size, local_header::signature_field, local_header::signature);
        put_member(header, local_fields, member, crc);
        zip.append(header).append(member.name).append(member.bytes);

        std::string entry = record(directory_entry::size, directory_entry::signature_field, directory_entry::signature);
        put_number(entry, 0, directory_entry::made_by, version);
        put_member(entry, directory_fields, member, crc);
        put_number(entry, 0, directory_entry::local_header_at, header_at);
        directory.append(entry).append(member.name);
    }
    std::string end = record(end_record::size, end_record::signature_field, end_record::signature);
    put_number(end, 0, end_record::entries_on_disk, members.size());
    put_number(end, 0, end_record::entries, members.size());
    put_number(end, 0, end_record::directory_size, directory.size());
    put_number(end, 0, end_record::directory_at, zip.size());
    return zip.append(directory).append(end);
}

}  // namespace sheets
