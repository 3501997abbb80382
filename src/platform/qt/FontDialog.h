#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

namespace vellum::platform {

// The font dialog: a face (scalable fonts only), one of four styles for every face (Qt
// synthesises the ones a face lacks), a size of 8 to 10 points and a sample. No effects.
// Modal; its texts are Japanese like the rest of the program.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinSize = 8;
    static constexpr int kMaxSize = 10;
    // The style names, in list order: regular, bold, italic, bold italic.
    static const char* const kStyles[4];

    explicit FontDialog(QWidget* parent = nullptr);

    // Preselects the face (the one Qt stands in for a missing name), style and size.
    void Preset(const QString& face, int size, bool bold, bool italic);
    QString Face() const;
    int Size() const;
    bool Bold() const;
    bool Italic() const;

private:
    void UpdateSample();

    QListWidget* face_ = nullptr;
    QListWidget* style_ = nullptr;
    QListWidget* size_ = nullptr;
    QLabel* sample_ = nullptr;
};

} // namespace vellum::platform
