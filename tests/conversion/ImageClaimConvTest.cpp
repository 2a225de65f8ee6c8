/*
 * Tests the steps that bring garment photos and garment claims into Tb_Laundry_Image and
 * Tb_Laundry_Claim. Both attach their rows to garments converted earlier, so the tests first call
 * ConvertGarments, which runs the reception and garment steps, and only then add photos or claims
 * and run the step under test. Photos arrive as Base64 data URLs, one row per photo, and are
 * gathered into one row per garment as hex text. A photo or claim that cannot be converted must
 * leave the target table and the journal as they were.
 */
#include "ConvFixture.h"

#include "conversion/uTolviaConv.h"
#include "foundation/uSyncDataTable.h"

namespace {

const char *const kPng = "data:image/png;base64,iVBORw0KGgo=";       // 89 50 4E 47 0D 0A 1A 0A
const char *const kJpeg = "data:image/jpeg;base64,/9j/4AAQ";          // FF D8 FF E0 00 10
// The form the step stores: the decoded bytes as upper-case hex, two digits a byte, without the
// head of the data URL.
const char *const kPngHex = "89504E470D0A1A0A";
const char *const kJpegHex = "FFD8FFE00010";

class ImageClaimConv : public ConvTest
{
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        old.MakeAll();
        // GarmentOf finds a garment by its place in the table, so a garment left from before would
        // shift the keys it returns.
        for (const char *table : {"Tb_Laundry", "Tb_Laundry_Good", "Tb_Laundry_Image", "Tb_Laundry_Claim"})
            Exec(QStringLiteral("Delete From %1").arg(QLatin1String(table)));
    }
    // Receptions 1 and 2 with the garments of these numbers, converted.
    void ConvertGarments(const QList<int> &seqs)
    {
        // The two receptions have different customers, so a claim shows through Customer_Id which
        // reception it was joined to.
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 1}, {"CUST_NO", 5}});
        old.Insert("TB_CUST_RECV", {{"CUST_RECV_NO", 2}, {"CUST_NO", 6}});
        // Numbers above 100 go to reception 2: {1, 2, 101} gives two garments to the first
        // reception and one to the second.
        for (int seq : seqs)
            old.Insert("TB_CUST_RECV_GOOD", {{"CUST_RECV_NO", seq > 100 ? 2 : 1}, {"CUST_RECV_GOOD_SEQ", seq}});
        // A failure here ends just this helper; the calling test goes on.
        ASSERT_TRUE(TTolviaConv::Laudry());
        ASSERT_TRUE(TTolviaConv::LaundryGood());
    }
    // raw is a QVariant so that a test can hand in a text, bytes or a null.
    void Photo(int seq, int photo, const QVariant &raw)
    {
        old.Insert("TB_CUST_RECV_GOOD_IMAGE", {{"CUST_RECV_GOOD_SEQ", seq}, {"CUST_RECV_GOOD_IMAGE_SEQ", photo},
                                               {"CUST_RECV_GOOD_IMAGE_RAW_DATA", raw}});
    }
    // The new key of the old garment of reception 1.
    static qint64 GarmentOf(int seq)
    {
        // seq is used as a place counted from 1, which fits only while the garments of reception 1
        // are numbered from 1 without a gap and converted before those of reception 2.
        return Scalar(QStringLiteral("Select Idx From Tb_Laundry_Good Order by Idx Limit 1 Offset %1").arg(seq - 1)).toLongLong();
    }
};

} // namespace

// A garment gets an image row when it has a photo numbered 1, even an empty one. Garments 1, 2 and
// 3 do; garment 4 starts at photo 2 and gets none, and the photo of garment 9 has no converted
// garment to belong to.
TEST_F(ImageClaimConv, APhotoSetIsDrivenByThePhotoNumberedOne)
{
    ConvertGarments({1, 2, 3, 4});
    // 1: four photos, the second a JPEG kept as bytes. 2: an empty first and second photo.
    // 3: photos 1 and 3. 4: photos from 2 on only. 9: a garment never converted.
    Photo(1, 1, kPng);
    Photo(1, 2, QByteArray(kJpeg));
    Photo(1, 3, kPng);
    Photo(1, 4, kPng);
    Photo(2, 1, "");
    Photo(2, 2, QVariant());
    Photo(3, 1, kJpeg);
    Photo(3, 3, kPng);
    Photo(4, 2, kPng);
    Photo(9, 1, kPng);
    old.Insert("TB_CUST_RECV_GOOD_IMAGE", {{"CUST_RECV_GOOD_SEQ", 3}, {"CUST_RECV_GOOD_IMAGE_SEQ", 2},
                                           {"CUST_RECV_GOOD_IMAGE_USE_YN", "N"}});
    ASSERT_TRUE(TTolviaConv::LaundryImage());
    const TDBHashMapList rows = Rows("Select * From Tb_Laundry_Image Order by Laundry_Good_Idx");
    ASSERT_EQ(rows.size(), 3);
    const struct {
        int seq;
        // The place in the array is the photo number less one, so a missing photo leaves a gap:
        // garment 3 fills the first and third columns. An empty first photo must be null, while a
        // null second photo is expected to read as empty text.
        QVariant images[5]; // invalid: null
    } cases[] = {{1, {kPngHex, kJpegHex, kPngHex, QVariant(), QVariant()}},
                 {2, {QVariant(), "", QVariant(), QVariant(), QVariant()}},
                 {3, {kJpegHex, QVariant(), kPngHex, QVariant(), QVariant()}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].seq);
        EXPECT_EQ(rows[i].GetInt("Laundry_Good_Idx"), GarmentOf(cases[i].seq));
        for (int k = 0; k < 5; ++k) {
            const QString column = QStringLiteral("Image_Data0%1").arg(k + 1);
            // An empty text is not null to QVariant, so that case goes to the comparison of
            // values.
            if (cases[i].images[k].isNull())
                EXPECT_FALSE(rows[i].HasValue(column)) << column.toStdString();
            else
                EXPECT_EQ(rows[i].GetString(column), cases[i].images[k].toString()) << column.toStdString();
        }
        EXPECT_FALSE(rows[i].HasValue("Comment"));
        EXPECT_EQ(rows[i].GetString("Reg_Time"), "2021-03-04 09:10:11.000");
        EXPECT_EQ(rows[i].GetString("Modify_Id"), "old");
    }
    EXPECT_EQ(Journal(TableDiv::LaundryImage, JobCode::Delete), 1);
    EXPECT_EQ(Journal(TableDiv::LaundryImage, JobCode::Insert), 3);
    EXPECT_TRUE(Log().contains("접수상품 이미지 3건 이관, 첫 이미지 없음 1건"));
}

// 45 garments are no multiple of ten, so progress is told at 10, 20, 30 and 40 and not once more
// at the end.
TEST_F(ImageClaimConv, PhotosArePagedByTwentyGarmentsWithProgressEveryTen)
{
    QList<int> seqs;
    for (int seq = 1; seq <= 45; ++seq)
        seqs << seq;
    ConvertGarments(seqs);
    // One transaction around the 90 inserts; otherwise SQLite would commit each of them
    // separately.
    old.Exec("Begin");
    for (int seq : seqs) {
        Photo(seq, 1, kPng);
        Photo(seq, 2, kJpeg);
    }
    old.Exec("Commit");
    ASSERT_TRUE(TTolviaConv::LaundryImage());
    EXPECT_EQ(Count("Tb_Laundry_Image"), 45);
    // Counting distinct garments that have their second photo shows that none was doubled or lost
    // its later photos where one page ends and the next begins.
    EXPECT_EQ(Scalar("Select Count(Distinct Laundry_Good_Idx) From Tb_Laundry_Image Where Image_Data02 = 'FFD8FFE00010'").toInt(), 45);
    QStringList progress;
    // Other busy texts are passed over, and only the bracketed counts are compared.
    for (const QString &text : presenter.busy)
        if (text.startsWith("접수상품 이미지 이관중입니다."))
            progress << text.mid(text.indexOf(u'['));
    EXPECT_EQ(progress, QStringList({"[총건수:45, 처리건수:10]", "[총건수:45, 처리건수:20]", "[총건수:45, 처리건수:30]",
                                     "[총건수:45, 처리건수:40]"}));
}

// Three ways to be unreadable: a picture type other than PNG and JPEG, a character outside Base64,
// and plain words.
TEST_F(ImageClaimConv, APhotoThatIsNoImageTextFailsNamingItAndKeepsTheTable)
{
    ConvertGarments({1, 2});
    Exec("Insert Into Tb_Laundry_Image (Idx, Laundry_Good_Idx, Image_Data01) Values (900, 1, 'AA')");
    const int journal = Count("Tb_SyncData");
    for (const char *bad : {"data:image/gif;base64,R0lGOD", "iVBORw0K#Ggo=", "사진"}) {
        SCOPED_TRACE(bad);
        old.Clear("TB_CUST_RECV_GOOD_IMAGE");
        // Good photos come before the bad one, so the step has already met convertible data when
        // it fails.
        Photo(1, 1, kPng);
        Photo(2, 1, kPng);
        Photo(2, 3, bad);
        presenter.alerts.clear();
        EXPECT_FALSE(TTolviaConv::LaundryImage());
        ASSERT_FALSE(presenter.alerts.isEmpty());
        // The message leads to the exact photo: reception 1, garment 2, third image.
        EXPECT_TRUE(presenter.alerts.last().contains("접수번호 1, 상품순번 2 의 3번째 이미지")) << presenter.alerts.last().toStdString();
        EXPECT_EQ(Scalar("Select Group_Concat(Idx) From Tb_Laundry_Image").toString(), "900");
        EXPECT_EQ(Count("Tb_SyncData"), journal);
    }
    // A photo text broken into lines is read whole.
    old.Clear("TB_CUST_RECV_GOOD_IMAGE");
    Photo(1, 1, "data:image/png;base64,iVBORw0K\r\nGgo=");
    ASSERT_TRUE(TTolviaConv::LaundryImage());
    EXPECT_EQ(Scalar("Select Image_Data01 From Tb_Laundry_Image").toString(), kPngHex);
}

// A claim comes over when it is in use, its garment was converted and its reception is still in
// use at that moment. Three of the six fail one of these conditions each.
TEST_F(ImageClaimConv, ClaimsOfConvertedGarmentsOfLiveReceptionsComeOver)
{
    ConvertGarments({1, 2, 101});
    const struct {
        int recv, seq;
        QVariantMap values;
    } claims[] = {{1, 2, {{"CUST_RECV_GOOD_CLAIM_CD", "C2"}, {"CUST_RECV_GOOD_CLAIM_SUBJECT", QVariant()}}},
                  {1, 1, {}},
                  {1, 1, {{"CUST_RECV_GOOD_CLAIM_CD", "C0"}, {"CUST_RECV_GOOD_CLAIM_AMT", 500},
                          {"CUST_RECV_GOOD_CLAIM_CHG_ID", QVariant()}}},
                  {1, 7, {}},                                           // a garment never converted
                  {2, 101, {}},                                         // its reception is no longer live
                  {1, 1, {{"CUST_RECV_GOOD_CLAIM_USE_YN", "N"}}}};
    for (const auto &c : claims) {
        QVariantMap values{{"CUST_RECV_NO", c.recv}, {"CUST_RECV_GOOD_SEQ", c.seq}};
        // Laid over the keys last, so a case can replace a value set before it.
        values.insert(c.values);
        old.Insert("TB_CUST_RECV_GOOD_CLAIM", values);
    }
    // Done after ConvertGarments on purpose: garment 101 is already converted, so only the state
    // of its reception keeps the claim out.
    old.Exec("Update TB_CUST_RECV Set CUST_RECV_USE_YN = 'N' Where CUST_RECV_NO = 2");
    // An earlier claim that a successful run has to replace; it would otherwise make a fourth row.
    Exec("Insert Into Tb_Laundry_Claim (Idx, Customer_Id, Laundry_Good_Idx, Claim_Amt) Values (900, 1, 1, 1)");
    ASSERT_TRUE(TTolviaConv::LaundryClaim());
    const TDBHashMapList rows = Rows("Select * From Tb_Laundry_Claim Order by Idx");
    ASSERT_EQ(rows.size(), 3);
    // in the order of reception, garment and claim code
    const struct {
        int seq;
        const char *subject;
        int amount;
        const char *modifyId;
    } expected[] = {{1, "얼룩", 500, ""}, {1, "얼룩", 20000, "old"}, {2, "", 20000, "old"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].GetInt("Customer_Id"), 5);
        EXPECT_EQ(rows[i].GetInt("Laundry_Good_Idx"), GarmentOf(expected[i].seq));
        EXPECT_EQ(rows[i].GetString("Subject"), expected[i].subject);
        EXPECT_EQ(rows[i].GetString("Content"), "소매 얼룩");
        EXPECT_EQ(rows[i].GetInt("Claim_Amt"), expected[i].amount);
        EXPECT_EQ(rows[i].GetString("Modify_Id"), expected[i].modifyId);
        EXPECT_EQ(rows[i].GetString("Reg_Time"), "2021-03-04 09:10:11.000");
    }
    EXPECT_EQ(Journal(TableDiv::LaundryClaim, JobCode::Insert), 3);

    // A claim without an amount fails the step and leaves the claims as they were.
    const int journal = Count("Tb_SyncData");
    // Joins the three claims that converted well a moment ago, so the null amount is the only
    // cause of the failure.
    old.Insert("TB_CUST_RECV_GOOD_CLAIM", {{"CUST_RECV_GOOD_SEQ", 2}, {"CUST_RECV_GOOD_CLAIM_CD", "C9"},
                                           {"CUST_RECV_GOOD_CLAIM_AMT", QVariant()}});
    EXPECT_FALSE(TTolviaConv::LaundryClaim());
    EXPECT_TRUE(FailedWithCode1());
    EXPECT_EQ(Count("Tb_Laundry_Claim"), 3);
    EXPECT_EQ(Count("Tb_SyncData"), journal);
    EXPECT_TRUE(Log().contains("TTolviaConv.LaundryClaim"));
}
