#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// A test's program folder and clock: a temporary folder in place of the executable's, and a fixed
// moment (12/12/2026 10:30). Construct it in init() (or at the top of a test); the destructor
// puts both back.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The program folder, with its trailing separator.
    QString folder() const;
    QString file(const QString& name) const { return folder() + name; }
    QByteArray readFile(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

    void setNow(const QDateTime& moment);

    // Points the program folder at a place where nothing can be opened or created (below a
    // plain file), which fails for root as well, unlike permission bits.
    void makeFolderUnusable();

private:
    QTemporaryDir m_dir;
};
