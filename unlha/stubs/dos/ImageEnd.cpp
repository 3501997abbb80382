#include "ImageEnd.h"

unlha::core::fsize MzImageEnd(SelfFile& file) {
    unsigned char mz[6];
    if (SelfFile::ReadAt(&file, 0, mz, sizeof mz) != sizeof mz || mz[0] != 'M' || mz[1] != 'Z')
        return 0;
    const unsigned lastPage = mz[2] | (mz[3] << 8);
    const unsigned pages = mz[4] | (mz[5] << 8);
    unlha::core::fsize end = static_cast<unlha::core::fsize>(pages) * 512;
    if (lastPage)
        end -= 512 - lastPage;
    return end;
}
