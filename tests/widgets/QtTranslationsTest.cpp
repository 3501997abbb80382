#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtMessageService.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

// Qt's own texts are Japanese in an English or C locale as well.
TEST(QtTranslationsTest, MessageBoxButtonsAreJapaneseWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale::c());
    QTranslator* t = vellum::platform::InstallQtTranslations(qApp);
    ASSERT_NE(t, nullptr) << "Qt's Japanese translations are missing (qt6-translations-l10n)";

    vellum::platform::QtMessageService messages;
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            texts.append(b->text());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(messages.AskYesNo("テスト"));
    EXPECT_TRUE(texts.filter(QString::fromUtf8("はい")).size() == 1)
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.filter(QString::fromUtf8("いいえ")).size() == 1)
        << texts.join('|').toStdString();

    QCoreApplication::removeTranslator(t);
    delete t;
    QLocale::setDefault(before);
}
