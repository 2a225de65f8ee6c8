#pragma once

#include <QString>

// The goods group's picture file inside the images folder, as every garment grid shows it: the
// group's own picture, else "kq.png" for the group 999 and "none.png" for any other; a garment
// with photos shows the "_on" picture, the first ".png" of the name becoming "_on.png"
// ("a.png.png" gives "a_on.png.png"). Empty, and so no picture, when the stored name is not a
// bare file name of the images folder (a separator, a drive or "..").
QString GroupPictureName(const QString &groupImageName, qint64 groupIdx, bool withPhoto);
