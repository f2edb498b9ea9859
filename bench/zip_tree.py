# Writes the benchmark tree of bench/zip.sh: many small files in nested folders
# and a few large ones, text and binary, deterministic for a given seed.
import os
import random
import sys

root = sys.argv[1]
small_count = int(sys.argv[2]) if len(sys.argv) > 2 else 4000
rng = random.Random(2024)
words = [''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rng.randint(2, 9))) for _ in range(3000)]


def text(size):
    out = []
    n = 0
    while n < size:
        line = ' '.join(rng.choice(words) for _ in range(rng.randint(4, 14))) + '\n'
        out.append(line)
        n += len(line)
    return ''.join(out)[:size].encode()


def binary(size):
    # Rom-like bytes: runs, repeated blocks and noise.
    out = bytearray()
    while len(out) < size:
        kind = rng.random()
        if kind < 0.3:
            out += bytes([rng.randrange(256)]) * rng.randint(4, 64)
        elif kind < 0.6 and len(out) > 256:
            start = rng.randrange(len(out) - 128)
            out += out[start:start + rng.randint(16, 128)]
        else:
            out += rng.randbytes(rng.randint(8, 48))
    return bytes(out[:size])


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


for i in range(small_count):
    folder = os.path.join(root, 'set%02d' % (i % 40), 'sub%d' % (i % 3))
    size = rng.randint(200, 24000)
    data = text(size) if i % 2 else binary(size)
    write(os.path.join(folder, 'file%05d.%s' % (i, 'txt' if i % 2 else 'bin')), data)
write(os.path.join(root, 'large', 'big_text.txt'), text(48 << 20))
write(os.path.join(root, 'large', 'big_rom.bin'), binary(48 << 20))
write(os.path.join(root, 'large', 'noise.dat'), rng.randbytes(16 << 20))
