#include "platform/qt/FontDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vellum::platform {
namespace {

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QListWidget* List(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// The row whose text is `text`, or row 0.
void Select(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchFixedString);
    list->setCurrentItem(found.isEmpty() ? list->item(0) : found.front());
    list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
}

} // namespace

const char* const FontDialog::kStyles[4] = {"標準", "太字", "斜体", "太字 斜体"};

FontDialog::FontDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cdlFont"));
    setWindowTitle(Q("フォント"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    face_ = List(this, "fontFace");
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isPrivateFamily(family))
            face_->addItem(family);
    style_ = List(this, "fontStyle");
    for (const char* style : kStyles)
        style_->addItem(Q(style));
    size_ = List(this, "fontSize");
    for (int s = kMinSize; s <= kMaxSize; ++s)
        size_->addItem(QString::number(s));

    auto* grid = new QGridLayout;
    const char* captions[] = {"フォント名", "スタイル", "サイズ"};
    QListWidget* lists[] = {face_, style_, size_};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(Q(captions[i]), this);
        label->setBuddy(lists[i]);
        grid->addWidget(label, 0, i);
        grid->addWidget(lists[i], 1, i);
    }
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    auto* sampleBox = new QGroupBox(Q("サンプル"), this);
    sample_ = new QLabel(Q("AaBbＡａあア亜"), sampleBox);
    sample_->setObjectName(QStringLiteral("fontSample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(48);
    (new QVBoxLayout(sampleBox))->addWidget(sample_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(sampleBox);
    all->addWidget(buttons);
    resize(460, 340);

    for (QListWidget* list : lists)
        connect(list, &QListWidget::currentRowChanged, this, &FontDialog::UpdateSample);
    setTabOrder(face_, style_);
    setTabOrder(style_, size_);
    face_->setFocus();
}

void FontDialog::Preset(const QString& face, int size, bool bold, bool italic) {
    Select(face_, face);
    style_->setCurrentRow((bold ? 1 : 0) + (italic ? 2 : 0));
    Select(size_, QString::number(std::clamp(size, kMinSize, kMaxSize)));
    UpdateSample();
}

QString FontDialog::Face() const {
    return face_->currentItem() ? face_->currentItem()->text() : QString();
}

int FontDialog::Size() const {
    return kMinSize + std::max(0, size_->currentRow());
}

bool FontDialog::Bold() const {
    return style_->currentRow() == 1 || style_->currentRow() == 3;
}

bool FontDialog::Italic() const {
    return style_->currentRow() >= 2;
}

void FontDialog::UpdateSample() {
    QFont f(Face());
    f.setPointSize(Size());
    f.setBold(Bold());
    f.setItalic(Italic());
    sample_->setFont(f);
}

} // namespace vellum::platform
