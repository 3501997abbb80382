"""Writes COUNT deterministic files of 1 to 4 KB (text and binary pieces) in 20 folders."""
import os
import random
import sys

out, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20240602)
words = [''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rng.randint(2, 10)))
         for _ in range(2000)]
with open('/usr/bin/bash' if os.path.exists('/usr/bin/bash') else sys.executable, 'rb') as f:
    binary = f.read()
for i in range(count):
    folder = os.path.join(out, 'd%02d' % (i % 20))
    os.makedirs(folder, exist_ok=True)
    size = rng.randint(1024, 4096)
    if i % 3 == 2:
        at = rng.randrange(0, len(binary) - size)
        body = binary[at:at + size]
    else:
        body = ' '.join(rng.choices(words, k=size // 5)).encode()[:size]
    with open(os.path.join(folder, 'f%05d.txt' % i), 'wb') as f:
        f.write(body)
