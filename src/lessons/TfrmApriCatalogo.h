#pragma once

#include <QWidget>

#include <functional>

class ClickableLabel;
class QLabel;
class QListWidget;
class QToolButton;

// The course list: every course file of the program folder; opens the chosen course in the
// lesson card editor or deletes its file.
class TfrmApriCatalogo final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmApriCatalogo(QWidget* parent = nullptr);

    QListWidget* lstFiles;
    QLabel* lblCreati;
    QToolButton* btnApri;
    QToolButton* btnElimina;
    QToolButton* btnAnnulla;
    QLabel* lblFile;
    QLabel* lblMemory;
    ClickableLabel* imgGuida;

    // Runs once the deletion is confirmed, before the file goes (a backup); false keeps the course.
    std::function<bool(QWidget* parent, const QString& courseName)> beforeDelete;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillList();
    // The exact file name of the selected row, or an empty string after its warning.
    QString selectedFile(const QString& noSelectionWarning);
    void btnApriClick();
    void btnEliminaClick();
    void imgGuidaClick();

    QString m_courseName; // of the course being handed to the editor
};
