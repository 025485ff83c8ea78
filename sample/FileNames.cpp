/*
 * Wraps the discfiles path helpers for QString names, converting each name to a
 * std::filesystem::path through Qt's file name encoding and back.
 */
#include "FileNames.h"

#include <QFile>
#include "DiscFiles.h"

QString FolderPart(const QString& Path)
{
    // For "a/b.ifo" lastIndexOf gives 1, so left(2) is "a/"; with no '/' it gives -1 and left(0)
    // is empty.
    return Path.left(Path.lastIndexOf('/') + 1);
}

QString FindFileIgnoringCase(const QString& Path)
{
    return FromPath(discfiles::FindFileIgnoringCase(ToPath(Path)));
}

QString BackupFileName(const QString& IfoFileName)
{
    return FromPath(discfiles::BackupFileName(ToPath(IfoFileName)));
}

std::filesystem::path ToPath(const QString& Path)
{
    return std::filesystem::path(QFile::encodeName(Path).toStdString());
}

QString FromPath(const std::filesystem::path& Path)
{
    return QFile::decodeName(QByteArray::fromStdString(Path.string()));
}
