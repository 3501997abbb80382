"""Interleaved CPU timings of unlha and its peers on the bench's data; a ROW line per figure.

usage: measure.py UNLHA CRCBENCH WORK
WORK holds mixed/ (the data), b0/b5/b6/b7.lzh and mixed.tar.gz of it, small/ and small.lzh
(20,000 files of 1-4 KB), and many.lzh (100,000 members). Every timed command must exit 0,
and what unlha extracts must equal the sources; otherwise this fails, naming what went wrong.
BENCH_ONLY=TEXT[,TEXT...] runs only the figures whose name holds one of the texts (and checks
only the data they use), e.g. BENCH_ONLY='1-4 KB' for the small files.
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

PAIRS = int(os.environ.get('BENCH_PAIRS', '11'))
ONLY = [text for text in os.environ.get('BENCH_ONLY', '').split(',') if text]
WARMUPS = 2
unlha, crcbench, work = sys.argv[1], sys.argv[2], sys.argv[3]
scratch = os.path.join(work, 'scratch')
failures = []


class BenchError(Exception):
    pass


def run(argv, out=os.devnull, cwd=None):
    """Runs argv directly (no shell) with stdout to `out`; the CPU seconds (user + sys) of
    that process, from wait4, so that other load on the machine counts less than in wall
    time."""
    err_path = os.path.join(work, 'stderr.txt')
    with open(out, 'wb') as o, open(err_path, 'wb') as e:
        child = subprocess.Popen(argv, stdout=o, stderr=e, cwd=cwd)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        with open(err_path, 'rb') as e:
            tail = e.read()[-400:].decode(errors='replace').strip()
        raise BenchError('%s exited %d: %s' % (' '.join(argv), child.returncode, tail))
    return usage.ru_utime + usage.ru_stime


def run_wall(argv):
    """Runs argv as run() does; its wall seconds, for work spread over several cores."""
    start = time.monotonic()
    run(argv)
    return time.monotonic() - start


def fresh(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def peak_kb(argv, cwd=None):
    """Peak resident set of the command itself, as /usr/bin/time measures its child."""
    report = os.path.join(work, 'peak.txt')
    run(['/usr/bin/time', '-f', '%M', '-o', report] + argv, cwd=cwd)
    with open(report) as f:
        return int(f.read().split()[-1])


def same_tree(source, extracted):
    """Every file of `source` is in `extracted` with the same bytes."""
    count = 0
    for folder, _, files in os.walk(source):
        for name in files:
            a = os.path.join(folder, name)
            b = os.path.join(extracted, os.path.relpath(a, source))
            with open(a, 'rb') as fa:
                want = fa.read()
            try:
                with open(b, 'rb') as fb:
                    got = fb.read()
            except OSError as e:
                raise BenchError('unlha x left out %s (%s)' % (b, e))
            if got != want:
                raise BenchError('unlha x wrote %s unlike its source' % b)
            count += 1
    if count == 0:
        raise BenchError('no source files in ' + source)


def spread(values, form, unit):
    """Median and (min-max)."""
    return (form + '%s (' + form + '-' + form + ')') % (statistics.median(values), unit,
                                                      min(values), max(values))


def seconds(values):
    return spread(values, '%.3f', ' s')


def times(values):
    return spread(values, '%.2f', 'x')


def row(figure, ours, peer, ratio, target, out=sys.stdout):
    """A ROW line of the table; on stderr, a line for the record."""
    head = 'ROW' if out is sys.stdout else 'bench: for the record:'
    print('%s\t%s\t%s\t%s\t%s\t%s' % (head, figure, ours, peer, ratio, target), file=out,
          flush=True)


def wanted(*figures):
    """Whether any of the figures is to be run (BENCH_ONLY)."""
    return not ONLY or any(text in figure for text in ONLY for figure in figures)


def paired(figure, ours, peer, target, cost=False, out=sys.stdout):
    """Runs ours and peer as pairs (A B A B ...) after warm-ups. The ratio of each pair is
    peer / ours (how many times faster), or ours / peer when `cost`. The row goes to `out`."""
    if not wanted(figure):
        return
    try:
        a, b = [], []
        for i in range(WARMUPS + PAIRS):
            ta, tb = ours(), peer()
            if i >= WARMUPS:
                a.append(ta)
                b.append(tb)
        ratios = [x / y for x, y in zip(a, b)] if cost else [y / x for x, y in zip(a, b)]
        row(figure, seconds(a), seconds(b), times(ratios), target, out)
    except BenchError as e:
        failures.append('%s: %s' % (figure, e))
        row(figure, 'FAILED', '-', '-', target, out)


def verify(archive, source):
    out = fresh(os.path.join(scratch, 'verify'))
    run([unlha, 'x', archive, out])
    same_tree(source, out)


def count_lines(argv):
    listing = os.path.join(work, 'listing.txt')
    run(argv, out=listing)
    with open(listing, 'rb') as f:
        return f.read().count(b'\n')


def main():
    mixed = os.path.join(work, 'mixed')
    small = os.path.join(work, 'small')
    archive = {m: os.path.join(work, 'b%s.lzh' % m) for m in '0567'}
    small_lzh = os.path.join(work, 'small.lzh')
    many = os.path.join(work, 'many.lzh')
    try:
        if wanted('50 MB', 'libdeflate', 'peak memory'):
            for m in '0567':
                verify(archive[m], mixed)
        if wanted('1-4 KB', 'small files', 'peak memory'):
            verify(small_lzh, small)
        if wanted('16 members'):
            verify(os.path.join(work, 'large.lzh'), os.path.join(work, 'large'))
        members = 100000
        if wanted('l 100,000', 'peak memory'):
            members = count_lines([unlha, 'l', many]) - 3  # heading, rule and total
            if count_lines(['bsdtar', '-tvf', many]) != 100000:
                members = -1
        if members != 100000:
            raise BenchError('the listing archive does not list 100,000 members')
    except BenchError as e:
        print('bench: decoded output check failed: %s' % e, file=sys.stderr)
        sys.exit(1)
    print('bench: unlha x output equals the sources for %s' %
          ('the data of BENCH_ONLY' if ONLY else '-lh0-, -lh5-, -lh6-, -lh7- and the small files'),
          file=sys.stderr)

    for m in '567':
        paired('t -lh%s- 50 MB vs bsdtar -xOf' % m, lambda: run([unlha, 't', archive[m]]),
               lambda: run(['bsdtar', '-xOf', archive[m]]), '>= 2.0x')
    gunzip = shutil.which('libdeflate-gunzip')
    if gunzip or not wanted('libdeflate'):
        gz = os.path.join(work, 'mixed.tar.gz')
        paired('t -lh5- vs libdeflate-gunzip -c .tar.gz', lambda: run([unlha, 't', archive['5']]),
               lambda: run([gunzip, '-c', gz]), '>= 1.0x')
    else:
        failures.append('libdeflate-gunzip is missing (apt-get install libdeflate-tools)')
        row('t -lh5- vs libdeflate-gunzip -c .tar.gz', 'FAILED', 'missing', '-', '>= 1.0x')
    paired('t -lh0- 50 MB vs bsdtar -xOf', lambda: run([unlha, 't', archive['0']]),
           lambda: run(['bsdtar', '-xOf', archive['0']]), '>= 3.0x')
    if wanted('CRC-16'):
        try:
            rates = []
            for _ in range(PAIRS):
                out = subprocess.run([crcbench], check=True, capture_output=True, text=True).stdout
                rates.append(float(out.split()[0]))
            row('CRC-16 in memory, 256 MiB', spread(rates, '%.2f', ' GB/s'), '-', '-',
                '>= 3 GB/s')
        except (subprocess.CalledProcessError, ValueError, IndexError) as e:
            failures.append('crc bench: %s' % e)
            row('CRC-16 in memory, 256 MiB', 'FAILED', '-', '-', '>= 3 GB/s')
    paired('t 20,000 files of 1-4 KB vs bsdtar -xOf', lambda: run([unlha, 't', small_lzh]),
           lambda: run(['bsdtar', '-xOf', small_lzh]), '>= 1.5x')

    def extract(argv_of):
        def timed():
            out = fresh(os.path.join(scratch, 'x'))
            return run(argv_of(out))
        return timed
    paired('x 20,000 files of 1-4 KB vs bsdtar -xf', extract(lambda o: [unlha, 'x', small_lzh, o]),
           extract(lambda o: ['bsdtar', '-xf', small_lzh, '-C', o]), '>= 1.5x')
    paired('l 100,000 members vs bsdtar -tvf', lambda: run([unlha, 'l', many]),
           lambda: run(['bsdtar', '-tvf', many]), '>= 1.5x')

    # One archive on several cores: the same command under taskset -c 0, 0-3 and 0-7 in turn.
    large = os.path.join(work, 'large.lzh')
    for verb in ('t', 'x'):
        figure = '%s 16 members of 16 MB, cores 0-3 / 0-7 vs 0' % verb
        if not wanted(figure) or not shutil.which('taskset') or os.cpu_count() < 8:
            continue
        def on(cores, verb=verb):
            extra = [fresh(os.path.join(scratch, 'x'))] if verb == 'x' else []
            return run_wall(['taskset', '-c', cores, unlha, verb, large] + extra)
        try:
            one, four, eight = [], [], []
            for i in range(WARMUPS + PAIRS):
                t1, t4, t8 = on('0'), on('0-3'), on('0-7')
                if i >= WARMUPS:
                    one.append(t1)
                    four.append(t4)
                    eight.append(t8)
            for cores, times_of, target in (('4', four, '>= 3.0x'), ('8', eight, '>= 5.0x')):
                row('%s 16 members of 16 MB, %s cores vs 1 (taskset)' % (verb, cores),
                    seconds(times_of), seconds(one),
                    times([a / b for a, b in zip(one, times_of)]), target)
        except BenchError as e:
            failures.append('%s: %s' % (figure, e))
            row(figure, 'FAILED', '-', '-', '>= 3.0x, >= 5.0x')

    def sfx(path):
        def timed():
            return run([unlha, 's', path, fresh(os.path.join(scratch, 's'))])
        return timed

    def test_and_copy(path, durable):
        """t, then cp; with `durable`, sync FILE as well (it fsyncs the copy), as s makes its
        output durable before it puts it in place."""
        def timed():
            out = fresh(os.path.join(scratch, 's'))
            took = run([unlha, 't', path]) + run(['cp', path, out])
            if durable:
                took += run(['sync', os.path.join(out, os.path.basename(path))])
            return took
        return timed
    for what, path in (('-lh5- 50 MB', archive['5']), ('20,000 small files', small_lzh)):
        paired('s vs t + cp + sync FILE, ' + what, sfx(path), test_and_copy(path, True),
               '<= 1.05x', cost=True)
        # For the record: against a copy that is not made durable.
        paired('s vs t + cp, ' + what, sfx(path), test_and_copy(path, False), '<= 1.05x',
               cost=True, out=sys.stderr)

    if wanted('peak memory'):
        try:
            peaks = []
            # On one thread; then on 8 workers, each with a decoder of its own.
            one = ['--jobs', '1']
            for path in (archive['0'], archive['7'], small_lzh, many):
                peaks.append((peak_kb([unlha, 'l', path]), 'l'))
                peaks.append((peak_kb([unlha, 't'] + one + [path]), 't'))
                peaks.append((peak_kb([unlha, 'x'] + one +
                                      [path, fresh(os.path.join(scratch, 'x'))]), 'x'))
                peaks.append((peak_kb([unlha, 's', path, fresh(os.path.join(scratch, 's'))]), 's'))
            bsdtar = max(peak_kb(['bsdtar', '-xOf', p]) for p in (archive['7'], small_lzh))
            kb, verb = max(peaks)
            row('peak memory of any verb, one thread (largest: %s)' % verb,
                '%.1f MB' % (kb / 1024), 'bsdtar -xOf %.1f MB' % (bsdtar / 1024), '-', '< 4 MB')
            large = os.path.join(work, 'large.lzh')
            def on(jobs):
                return max(peak_kb([unlha, 't', '--jobs', jobs, large]),
                           peak_kb([unlha, 'x', '--jobs', jobs, large,
                                    fresh(os.path.join(scratch, 'x'))]))
            single, eight = on('1'), on('8')
            row('peak memory of t, x of 16 members of 16 MB, --jobs 8 vs --jobs 1',
                '%.1f MB' % (eight / 1024), '%.1f MB' % (single / 1024),
                '+%.2f MB a worker' % ((eight - single) / 1024 / 8), '<= +0.35 MB a worker')
        except BenchError as e:
            failures.append('peak memory: %s' % e)
            row('peak memory of any verb', 'FAILED', '-', '-', '< 4 MB')
    shutil.rmtree(scratch, ignore_errors=True)
    for f in failures:
        print('bench: FAILED %s' % f, file=sys.stderr)
    sys.exit(1 if failures else 0)


main()
