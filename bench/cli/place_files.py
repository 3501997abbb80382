#!/usr/bin/env python3
"""The disk's part of bulk s without the conversion: each FILE is copied into OUTDIR as
NAME.EXE the way unlha puts an output in place (an unnamed file, written, synced, then linked
under its name).  usage: place_files.py OUTDIR FILE..."""
import ctypes
import os
import sys

LIBC = ctypes.CDLL(None, use_errno=True)
AT_FDCWD, AT_SYMLINK_FOLLOW = -100, 0x400


def link_unnamed(fd, target):
    if LIBC.linkat(AT_FDCWD, b"/proc/self/fd/%d" % fd, AT_FDCWD, os.fsencode(target),
                   AT_SYMLINK_FOLLOW) != 0:
        error = ctypes.get_errno()
        raise OSError(error, os.strerror(error), target)


def place(source, out_dir):
    with open(source, "rb") as f:
        data = f.read()
    fd = os.open(out_dir, os.O_TMPFILE | os.O_WRONLY, 0o666)
    try:
        os.write(fd, data)
        os.fsync(fd)
        link_unnamed(fd, os.path.join(out_dir, os.path.basename(source) + ".EXE"))
    finally:
        os.close(fd)


def main():
    out_dir = sys.argv[1]
    for source in sys.argv[2:]:
        place(source, out_dir)


if __name__ == "__main__":
    main()
