#include "MemberArchive.h"

#include "ProgramFolder.h"

QString MemberArchive::path() {
    return ProgramFolder::file(fileName());
}

MemberArchive::MemberArchive() : m_file(path(), MemberRecord::kSize) {}

MemberRecord MemberArchive::read(qint64 position) const {
    return MemberRecord::fromBytes(m_file.read(position - 1));
}

void MemberArchive::update(qint64 position, const MemberRecord& record) {
    // Only existing cards are overwritten; a position past the end would be a silent append.
    if (position < 1 || position > count())
        throw FileError("no member card at position " + std::to_string(position));
    m_file.write(position - 1, record.toBytes());
}

qint64 MemberArchive::append(const MemberRecord& record) {
    return m_file.append(record.toBytes()) + 1;
}

void MemberArchive::scan(const std::function<bool(qint64, const MemberRecord&)>& visit) const {
    m_file.scan(
        [&](qint64 index, const char* data) { return visit(index + 1, MemberRecord::fromBytes(data)); });
}

void MemberArchive::scanRecords(const std::function<bool(qint64, const char*)>& visit) const {
    m_file.scan([&](qint64 index, const char* data) { return visit(index + 1, data); });
}
