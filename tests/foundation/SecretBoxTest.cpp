/*
 * Seals secrets with Protect and opens them with Unprotect, using a key file that lies inside a
 * temporary shop. A sealed value opens only under the key it was made with, and Unprotect reports
 * through its flag whether the text it returns is valid.
 */
#include "TempShop.h"

#include "foundation/uSecretBox.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(SecretBox, ASecretOpensAgainUnderTheInstallationsKeyWhichOnlyTheOwnerCanRead)
{
    TempShop shop;
    ASSERT_FALSE(QFile::exists(SecretBox::KeyFileName()));
    const QString secret = QStringLiteral("비밀번호 pass!");
    const QString first = SecretBox::Protect(secret);
    const QString second = SecretBox::Protect(secret);
    EXPECT_TRUE(first.startsWith("gcm1:"));
    EXPECT_NE(first, second) << "a fresh nonce each time";
    EXPECT_FALSE(first.contains("pass"));
    bool ok = false;
    EXPECT_EQ(SecretBox::Unprotect(first, &ok), secret);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SecretBox::Unprotect(second), secret);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(SecretBox::KeyFileName()).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(SecretBox::KeyFileName()).size(), 32);
    EXPECT_TRUE(SecretBox::KeyFileName().startsWith(shop.base()));
    // An empty secret stays empty instead of becoming a sealed value.
    EXPECT_EQ(SecretBox::Protect(QString()), QString());
}

TEST(SecretBox, ClearValuesPassAndDamagedOrForeignValuesOpenToNothing)
{
    TempShop shop;
    bool ok = false;
    // Text without the gcm1: prefix comes back unchanged and counts as a success.
    EXPECT_EQ(SecretBox::Unprotect("stored-before", &ok), "stored-before");
    EXPECT_TRUE(ok);
    const QString sealed = SecretBox::Protect("pw");
    QString tampered = sealed;
    // An A becomes B and anything else becomes A, so the text surely differs while its length
    // stays the same.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';
    for (const QString &bad : {tampered, QStringLiteral("gcm1:"), QStringLiteral("gcm1:###"), sealed.left(20)}) {
        EXPECT_EQ(SecretBox::Unprotect(bad, &ok), QString()) << bad.toStdString();
        EXPECT_FALSE(ok);
    }
    ASSERT_TRUE(QFile::remove(SecretBox::KeyFileName()));
    // This call creates a new key file, so the old value meets a different key rather than none.
    SecretBox::Protect("other key");
    EXPECT_EQ(SecretBox::Unprotect(sealed, &ok), QString());
    EXPECT_FALSE(ok);
}
