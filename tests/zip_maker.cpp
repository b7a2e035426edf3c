#include "zip_maker.h"

#include <zlib.h>

#include "bytes/zip_layout.h"

namespace {

using namespace bytes::zip_layout;

void put(std::string& out, std::uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
}

// A record of fields in order, each after the one before, as the layout names them.
void put(std::string& out, bytes::Field field, std::uint64_t value) { put(out, value, field.size); }

std::uint32_t crc_of(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

std::string deflate_raw(const std::string& bytes)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string zip_made(const std::vector<MemberMade>& members, bool zip64)
{
    std::string file;
    std::string directory;
    for (const MemberMade& member : members) {
        const std::string data = (member.deflate ? deflate_raw(member.bytes) : member.bytes) + member.after_data;
        const std::uint64_t size = member.declared_size.value_or(member.bytes.size());
        const std::uint32_t crc = member.declared_crc.value_or(crc_of(member.bytes));
        const std::uint16_t method = member.deflate ? bytes::zip_layout::deflated : stored;
        const std::uint64_t header_at = file.size();
        const std::string local_name = member.local_name.value_or(member.name);
        std::string extra;
        if (zip64) {
            put(extra, extra_block::id, extra_block::zip64_id);
            put(extra, extra_block::length, 24);
            put(extra, size, 8);
            put(extra, data.size(), 8);
            put(extra, header_at, 8);
        }
        const auto field32 = [zip64](std::uint64_t value) { return zip64 ? zip64_marker32 : value; };

        put(file, local_header::signature_field, local_header::signature);
        put(file, local_header::needed, 20);
        put(file, local_header::flags, member.flags);
        put(file, local_header::method, method);
        put(file, local_header::time, 0);
        put(file, local_header::date, 0x21);
        put(file, local_header::crc, crc);
        put(file, local_header::packed_size, field32(data.size()));
        put(file, local_header::size_field, field32(size));
        put(file, local_header::name_length, local_name.size());
        put(file, local_header::extra_length, 0);
        file += local_name + data;

        put(directory, directory_entry::signature_field, directory_entry::signature);
        put(directory, directory_entry::made_by, 20);
        put(directory, directory_entry::needed, 20);
        put(directory, directory_entry::flags, member.flags);
        put(directory, directory_entry::method, method);
        put(directory, directory_entry::time, 0);
        put(directory, directory_entry::date, 0x21);
        put(directory, directory_entry::crc, crc);
        put(directory, directory_entry::packed_size, field32(data.size()));
        put(directory, directory_entry::size_field, field32(size));
        put(directory, directory_entry::name_length, member.name.size());
        put(directory, directory_entry::extra_length, extra.size());
        put(directory, directory_entry::comment_length, 0);
        put(directory, directory_entry::disk, 0);
        put(directory, directory_entry::internal_attributes, 0);
        put(directory, directory_entry::external_attributes, 0);
        put(directory, directory_entry::local_header_at, field32(header_at));
        directory += member.name + extra;
    }
    const std::uint64_t directory_at = file.size();
    file += directory;
    if (zip64) {
        const std::uint64_t record_at = file.size();
        put(file, zip64_end_record::signature_field, zip64_end_record::signature);
        put(file, zip64_end_record::record_size, zip64_end_record::size - zip64_end_record::made_by.at);
        put(file, zip64_end_record::made_by, 45);
        put(file, zip64_end_record::needed, 45);
        put(file, zip64_end_record::disk, 0);
        put(file, zip64_end_record::directory_disk, 0);
        put(file, zip64_end_record::entries_on_disk, members.size());
        put(file, zip64_end_record::entries, members.size());
        put(file, zip64_end_record::directory_size, directory.size());
        put(file, zip64_end_record::directory_at, directory_at);
        put(file, zip64_locator::signature_field, zip64_locator::signature);
        put(file, zip64_locator::end_disk, 0);
        put(file, zip64_locator::end_at, record_at);
        put(file, zip64_locator::disks, 1);
    }
    put(file, end_record::signature_field, end_record::signature);
    put(file, end_record::disk, 0);
    put(file, end_record::directory_disk, 0);
    put(file, end_record::entries_on_disk, zip64 ? zip64_marker16 : members.size());
    put(file, end_record::entries, zip64 ? zip64_marker16 : members.size());
    put(file, end_record::directory_size, zip64 ? zip64_marker32 : directory.size());
    put(file, end_record::directory_at, zip64 ? zip64_marker32 : directory_at);
    put(file, end_record::comment_length, 0);
    return file;
}

std::string ods_of_tables(const std::string& tables)
{
    MemberMade mimetype;
    mimetype.name = "mimetype";
    mimetype.bytes = "application/vnd.oasis.opendocument.spreadsheet";
    MemberMade content;
    content.name = "content.xml";
    content.deflate = true;
    content.bytes =
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>" +
        tables + "</office:spreadsheet></office:body></office:document-content>";
    return zip_made({mimetype, content});
}
