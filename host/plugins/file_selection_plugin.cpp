/*
 * Registers four handlers on the engine's registrar, each opening one of the toolkit's file
 * dialogs over the registrar's current view and answering with a list of paths. Arguments are read
 * by position, so a shorter list leaves the rest empty, and a dialog that returns no path yields
 * an empty list.
 */
#include "plugins/file_selection_plugin.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace {
// An index past the end gives an empty string, so callers may pass fewer arguments than a handler
// reads.
QString Arg(const QStringList& arguments, int i) { return i < arguments.size() ? arguments.at(i) : QString(); }

QStringList OneOrNone(const QString& path) { return path.isEmpty() ? QStringList() : QStringList{path}; }
} // namespace

void FileSelectionPluginRegisterWithRegistrar(VellumPluginRegistrar* registrar)
{
    // A null registrar registers nothing.
    if (!registrar)
        return;
    // Dialogs sit above the engine's view; the registrar tells which view that is at each call.
    registrar->addMethodHandler(QStringLiteral("openFile"), [registrar](const QStringList& a) {
        // The lambdas keep the registrar pointer, so it must stay valid for as long as these
        // handlers can run.
        return OneOrNone(QFileDialog::getOpenFileName(registrar->view(), Arg(a, 0), Arg(a, 1), Arg(a, 2)));
    });
    registrar->addMethodHandler(QStringLiteral("openFiles"), [registrar](const QStringList& a) {
        return QFileDialog::getOpenFileNames(registrar->view(), Arg(a, 0), Arg(a, 1), Arg(a, 2));
    });
    registrar->addMethodHandler(QStringLiteral("getSavePath"), [registrar](const QStringList& a) {
        QString start = Arg(a, 1);
        // The suggested name is joined to the folder: folder "/tmp" and name "a.txt" give
        // "/tmp/a.txt", and with no folder the name alone is the start path.
        if (!Arg(a, 2).isEmpty())
            start = start.isEmpty() ? Arg(a, 2) : QDir(start).filePath(Arg(a, 2));
        return OneOrNone(QFileDialog::getSaveFileName(registrar->view(), Arg(a, 0), start, Arg(a, 3)));
    });
    registrar->addMethodHandler(QStringLiteral("getDirectoryPath"), [registrar](const QStringList& a) {
        return OneOrNone(QFileDialog::getExistingDirectory(registrar->view(), Arg(a, 0), Arg(a, 1)));
    });
}
