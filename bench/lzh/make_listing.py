"""Writes an LZH archive of COUNT small stored members (level-2 headers) for listing."""
import random
import sys

TABLE = []
for i in range(256):
    c = i
    for _ in range(8):
        c = (c >> 1) ^ 0xA001 if c & 1 else c >> 1
    TABLE.append(c)


def crc16(data):
    crc = 0
    for b in data:
        crc = (crc >> 8) ^ TABLE[(crc ^ b) & 0xFF]
    return crc


def le(value, width):
    return value.to_bytes(width, 'little')


def member(name, data, mtime):
    # A header size with a zero low byte would read as the end mark.
    if (26 + 5 + 3 + len(name)) & 0xFF == 0:
        name = b'_' + name
    size = 26 + 5 + 3 + len(name)
    header = bytearray(le(size, 2) + b'-lh0-' + le(len(data), 4) + le(len(data), 4) +
                       le(mtime, 4) + bytes([0x20, 2]) + le(crc16(data), 2) + b'U' + le(5, 2) +
                       bytes([0x00, 0, 0]) + le(3 + len(name), 2) +  # header CRC, set below
                       bytes([0x01]) + name + le(0, 2))                # file name, last
    header[27:29] = le(crc16(header), 2)
    return bytes(header) + data


out, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20240603)
bodies = [bytes(rng.randrange(256) for _ in range(rng.randint(1, 24))) for _ in range(64)]
with open(out, 'wb') as f:
    for i in range(count):
        name = ('dir%03d/file%06d.dat' % (i // 1000, i)).encode()
        f.write(member(name, bodies[i % 64], 1500000000 + rng.randrange(300_000_000)))
    f.write(b'\0')
