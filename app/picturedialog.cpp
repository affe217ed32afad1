#include "app/picturedialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

namespace {

const QString kAllPictureTypes = QStringLiteral("All Picture Types (*.bmp *.jpg *.gif)");

// The patterns a filter matches: those it shows, and *.jpeg beside *.jpg.
QStringList matchedPatterns(const QString& filter)
{
    QStringList patterns;
    // For "JPEG (*.jpg)" the brackets are at 5 and 11, so the five characters between them give
    // *.jpg, and *.jpeg is added. A filter without brackets gives an empty list.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return patterns;
    for (const QString& p : filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        patterns << p;
        if (p.compare(QLatin1String("*.jpg"), Qt::CaseInsensitive) == 0)
            patterns << QStringLiteral("*.jpeg");
    }
    return patterns;
}

void matchWidely(QFileDialog* dialog, const QString& filter)
{
    if (auto* model = dialog->findChild<QFileSystemModel*>()) {
        model->setFilter(model->filter() & ~QDir::CaseSensitive);
        model->setNameFilters(matchedPatterns(filter));
    }
}

// Keeps a completer's list from showing while its dialog is closed.
class PopupGuard : public QObject {
public:
    PopupGuard(QFileDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The hide is queued so that it runs after the list has finished showing, not in the
        // middle of its show event.
        if (event->type() == QEvent::Show && !m_dialog->isVisible())
            QMetaObject::invokeMethod(static_cast<QWidget*>(watched), &QWidget::hide, Qt::QueuedConnection);
        return false;
    }

private:
    QFileDialog* m_dialog;
};

// While a path is typed into the name box, the dialog selects each folder along it as its name
// is complete and takes that selection away a key or two later. The shown folder's own entry
// can stay selected (most times when the path ends in a folder of a one-letter name); with a
// folder among the files chosen, Open stays disabled and Enter does nothing. So the shown
// folder's own entry is never kept selected.
void neverSelectTheShownFolder(QFileDialog* dialog)
{
    // The detail view: the dialog's one tree, sharing the list's selection and shown folder.
    auto* list = dialog->findChild<QTreeView*>();
    if (!list || !list->selectionModel())
        return;
    QItemSelectionModel* selection = list->selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, dialog, [list, selection] {
        const QModelIndex shown = list->rootIndex();
        for (const QModelIndex& row : selection->selectedRows()) {
            if (row == shown)
                selection->select(row, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
    });
}

// A screen reader hears a file list's own focus after that of its first file, which the
// list makes current as it takes the focus, and the first Down then reads the second file. So
// while a reader listens, the current file is made current once more when the list has the
// focus, and chosen, which the reader then says.
class CurrentFileHeard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            auto* view = static_cast<QAbstractItemView*>(watched);
            QTimer::singleShot(0, view, [view] {
                QItemSelectionModel* selection = view->selectionModel();
                const QModelIndex current = view->currentIndex();
                if (!view->hasFocus() || !selection || !current.isValid() || selection->isSelected(current))
                    return;
                selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
                selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            });
        }
        return false;
    }
};

// The dialog's file lists (the detail view and the list view), not its sidebar or the
// name box's completer: the views of the dialog's own file model.
void sayTheCurrentFile(QFileDialog* dialog)
{
    const auto* files = dialog->findChild<QFileSystemModel*>();
    auto* heard = new CurrentFileHeard(dialog);
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        if (files && view->model() == files)
            view->installEventFilter(heard);
    }
}

} // namespace

void setUpPictureDialog(QFileDialog* dialog, const QString& folder, const QString& filter)
{
    dialog->setObjectName(QStringLiteral("cdgOpen"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // An existing-file dialog would complain about a typed name of no file.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setOption(QFileDialog::ReadOnly);
    dialog->setDirectory(folder);
    dialog->setNameFilters({QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("JPEG (*.jpg)"),
                            QStringLiteral("GIF (*.gif)"), kAllPictureTypes});
    const QString shown = dialog->nameFilters().contains(filter) ? filter : kAllPictureTypes;
    dialog->selectNameFilter(shown);
    matchWidely(dialog, shown);
    // The dialog sets the shown patterns when the player picks a filter; widen them again after.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog](const QString& picked) { matchWidely(dialog, picked); });
    neverSelectTheShownFolder(dialog);
    sayTheCurrentFile(dialog);
    auto* guard = new PopupGuard(dialog);
    for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
        if (completer->popup())
            completer->popup()->installEventFilter(guard);
    }
}

QString pictureDialogFolder(const QString& lastChosenFolder)
{
    // QDir takes an empty path as the current folder, which would pass the exists() test, so
    // emptiness is checked first.
    if (!lastChosenFolder.isEmpty() && QDir(lastChosenFolder).exists())
        return lastChosenFolder;
    for (const QString& pictures : QStandardPaths::standardLocations(QStandardPaths::PicturesLocation)) {
        if (QDir(pictures).exists())
            return pictures;
    }
    return QDir::homePath();
}

void PictureDialog::done(int result)
{
    closeDialogPopups(this);
    QFileDialog::done(result);
}

void closeDialogPopups(QFileDialog* dialog)
{
    for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
        if (completer->popup() && completer->popup()->isVisible())
            completer->popup()->hide();
    }
}
