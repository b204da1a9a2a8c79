#!/usr/bin/env python3
"""The interface thread's waits, from `perf script -F comm,tid,time,event,trace,ip,sym,dso`
of a recording of sched:sched_switch (prev or next = the thread) and
sched:sched_waking (pid = the thread), with call graphs.

waits.py <tid> [limit-ms] [frames] [--all]
Read with --show-lost-events: no wait is measured across events perf lost.
Prints each time the thread was off the processor longer than the limit:
how long, its state, the stack it slept in and the stack of whoever woke
it. Without --all, sleeps in poll() (the event loop waiting for events)
and preemptions (state R: runnable, the machine busy) are left out."""
import re
import sys

args = [a for a in sys.argv[1:] if not a.startswith('--')]
show_all = '--all' in sys.argv
tid = int(args[0])
limit_ms = float(args[1]) if len(args) > 1 else 16.0
depth = int(args[2]) if len(args) > 2 else 40
head = re.compile(r'^(.*?)\s+(\d+)\s+([\d.]+):\s+(\S+):\s*(.*)$')


def events(lines):
    cur = None
    for line in lines:
        if 'PERF_RECORD_LOST' in line:
            if cur:
                yield cur
            cur = None
            yield dict(event='lost', time=None, stack=[])
        elif not line.strip():
            if cur:
                yield cur
            cur = None
        elif line[0] not in ' \t':
            if cur:
                yield cur
            m = head.match(line.rstrip('\n'))
            cur = m and dict(comm=m[1], tid=int(m[2]), time=float(m[3]), event=m[4], trace=m[5], stack=[])
        elif cur:
            parts = line.strip().split(None, 1)
            if len(parts) == 2:
                cur['stack'].append(parts[1])
    if cur:
        yield cur


def idle(stack):
    return any('__poll' in f or f.startswith('poll ') for f in stack)


out = None
first = None
shown = 0
gaps = 0
for e in events(sys.stdin):
    if e['event'] == 'lost':
        # perf lost events here: a switch of the thread may be among them,
        # so no wait is measured across the gap.
        gaps += 1 if out else 0
        out = None
        continue
    first = first if first is not None else e['time']
    if e['event'] == 'sched:sched_switch':
        f = dict(kv.split('=', 1) for kv in e['trace'].replace(' ==> ', ' ').split() if '=' in kv)
        if int(f.get('prev_pid', -1)) == tid:
            out = dict(at=e['time'], stack=e['stack'], state=f.get('prev_state'), waker=None)
        elif int(f.get('next_pid', -1)) == tid and out:
            off = (e['time'] - out['at']) * 1000
            user = [fr for fr in out['stack'] if 'kallsyms' not in fr]
            if off > limit_ms and (show_all or (not out['state'].startswith('R') and not idle(user))):
                shown += 1
                print(f"=== {off:.1f} ms off the processor at +{out['at'] - first:.3f} s, state {out['state']}")
                for frame in user[:depth]:
                    print('   ', frame)
                w = out['waker']
                if w:
                    print(f"  woken by {w['comm']} ({w['tid']}) after {(w['time'] - out['at']) * 1000:.1f} ms:")
                    for frame in [fr for fr in w['stack'] if 'kallsyms' not in fr][:depth]:
                        print('     ', frame)
                print()
            out = None
    elif e['event'] == 'sched:sched_waking' and out and not out['waker']:
        out['waker'] = e
print(f"{shown} waits over {limit_ms} ms" + (f" ({gaps} not measured: perf lost events during them)" if gaps else ""))
