// The gallery renders under the offscreen platform: --png writes every
// picture as a real PNG of a plausible size, and a folder it cannot write
// into is one clear sentence and a failure.
#include <gtest/gtest.h>

#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

QProcess* runGallery(const QStringList& args) {
  auto* p = new QProcess;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p->setProcessEnvironment(env);
  p->start(QString::fromUtf8(SKELVANE_GALLERY), args);
  p->waitForFinished(60000);
  return p;
}

TEST(Gallery, WritesEveryPictureAsAPngOfAPlausibleSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::unique_ptr<QProcess> p(runGallery({"--png", dir.path()}));
  ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  // Smallest and largest sizes that a correct picture can have.
  const struct {
    const char* file;
    QSize least, most;
  } pictures[] = {
      {"dialog-101.png", {120, 300}, {400, 900}},   // 108 × 272 dialog units
      {"dialog-IDD_SVE.png", {200, 90}, {600, 300}},  // 186 × 85 dialog units
      {"menu.png", {60, 100}, {800, 600}},          // the bar and its seven views
      {"toolbar.png", {385, 48}, {385, 70}},        // 33 buttons wrapped onto two or three rows of 22
      {"cursors.png", {200, 200}, {1200, 1200}},    // nine 32 × 32 cursors
      {"icon.png", {32, 32}, {400, 400}},
  };
  for (const auto& pic : pictures) {
    QImageReader reader(dir.filePath(pic.file));
    EXPECT_EQ(reader.format(), "png") << pic.file;
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << pic.file << ": " << reader.errorString().toStdString();
    EXPECT_GE(image.width(), pic.least.width()) << pic.file;
    EXPECT_GE(image.height(), pic.least.height()) << pic.file;
    EXPECT_LE(image.width(), pic.most.width()) << pic.file;
    EXPECT_LE(image.height(), pic.most.height()) << pic.file;
  }
}

TEST(Gallery, AFolderThatCannotBeWrittenIsOneSentenceAndAFailure) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile blocker(dir.filePath("taken"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  std::unique_ptr<QProcess> p(runGallery({"--png", dir.filePath("taken/pictures")}));
  EXPECT_EQ(p->exitCode(), 1);
  const QStringList lines = QString::fromUtf8(p->readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  QStringList ours;
  for (const QString& l : lines)
    if (l.startsWith("skelvane-gallery:")) ours << l;
  ASSERT_EQ(ours.size(), 1) << lines.join('\n').toStdString();
  EXPECT_TRUE(ours[0].contains(dir.filePath("taken/pictures"))) << ours[0].toStdString();
  EXPECT_TRUE(ours[0].endsWith('.')) << ours[0].toStdString();
}

}  // namespace
