#pragma once

#include <QString>

// The folder of the running executable, with its trailing separator. Every data file and
// folder is addressed as path() + name. Tests point it at a temporary folder.
namespace ProgramFolder {

QString path();
inline QString file(const QString& name) {
    return path() + name;
}
void setPathForTesting(const QString& folder); // empty restores the executable's folder

} // namespace ProgramFolder
