"""Times the three decoders on each archive (best of three runs) and prints the figures."""
import os
import resource
import subprocess
import sys
import time

unlha, data, archives = sys.argv[1], sys.argv[2], sys.argv[3:]
total = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(data) for f in fs)


def best(cmd):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        subprocess.run(cmd, shell=True, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return min(times)


def peak_kb(cmd):
    """Peak resident set of one run of cmd, from getrusage of the child."""
    pid = os.fork()
    if pid == 0:
        os.execvp('sh', ['sh', '-c', 'exec ' + cmd + ' >/dev/null 2>&1'])
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_maxrss


print('data: %.1f MB in %s' % (total / 1e6, data))
for a in archives:
    q = "'" + a + "'"
    t_unlha = best(unlha + ' t ' + q)
    t_bsdtar = best('bsdtar -xOf ' + q + ' >/dev/null')
    t_lhasa = best('lhasa t ' + q)
    mb = total / 1e6
    print('%s (%.1f MB packed):' % (os.path.basename(a), os.path.getsize(a) / 1e6))
    print('  unlha t     %7.1f MB/s' % (mb / t_unlha))
    print('  bsdtar -xOf %7.1f MB/s   ratio unlha/bsdtar %.2f' % (mb / t_bsdtar, t_bsdtar / t_unlha))
    print('  lhasa t     %7.1f MB/s   ratio unlha/lhasa  %.2f' % (mb / t_lhasa, t_lhasa / t_unlha))
    print('  unlha t peak memory %.1f MB' % (peak_kb(unlha + ' t ' + q) / 1024))
