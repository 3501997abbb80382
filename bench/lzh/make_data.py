"""Writes about N MB of deterministic mixed content: text of several kinds and binaries."""
import os
import random
import sys

out, megabytes = sys.argv[1], int(sys.argv[2])
os.makedirs(out, exist_ok=True)
rng = random.Random(20240601)
target = megabytes * 1024 * 1024
written = 0

# Real binaries from the system, in name order, up to 40 % of the total.
binaries = sorted(p for p in (os.path.join('/usr/bin', n) for n in os.listdir('/usr/bin'))
                  if os.path.isfile(p) and not os.path.islink(p))
os.makedirs(os.path.join(out, 'bin'), exist_ok=True)
for i, path in enumerate(binaries):
    if written >= target * 0.4:
        break
    with open(path, 'rb') as f:
        data = f.read()
    if len(data) > 4 * 1024 * 1024:
        continue
    with open(os.path.join(out, 'bin', '%04d.bin' % i), 'wb') as f:
        f.write(data)
    written += len(data)

# Text: words with structure, logs with numbers, and some noise.
words = [''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rng.randint(2, 10)))
         for _ in range(3000)]
n = 0
os.makedirs(os.path.join(out, 'text'), exist_ok=True)
while written < target:
    kind = n % 3
    size = rng.randint(200_000, 2_000_000)
    if kind == 0:
        body = ' '.join(rng.choices(words, k=size // 6)).encode()
    elif kind == 1:
        lines = ['%06d %s level=%d value=%f' % (i, rng.choice(words), rng.randint(0, 9),
                                                 rng.random()) for i in range(size // 40)]
        body = '\n'.join(lines).encode()
    else:
        body = rng.randbytes(size // 4) + bytes(size // 4) + ' '.join(
            rng.choices(words, k=size // 12)).encode()
    body = body[:max(0, target - written)] or b'x'
    with open(os.path.join(out, 'text', 'doc%03d.txt' % n), 'wb') as f:
        f.write(body)
    written += len(body)
    n += 1
