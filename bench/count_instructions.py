#!/usr/bin/env python3
"""Instructions per frame of each kernel path, counted under qemu-user.

   bench/count_instructions.py BUILD_DIR [PATH...]   (default: neon scalar)

Runs BUILD_DIR/kernel_instructions (an arm64 build's) under qemu-aarch64 with qemu's translation-block
log (-d in_asm,exec,nochain): every block executed, times the instructions
it holds. A run of two calls less a run of one is one call's count: per frame
in a call of 512 frames, and per frame of a long run (4096 frames less 512)."""
import os, re, subprocess, sys, tempfile

def emulator(build):
    """qemu-aarch64 as the toolchain file runs it, from the build's cache."""
    cache = {}
    for line in open(os.path.join(build, "CMakeCache.txt")):
        m = re.match(r"^(\w+):\w+=(.*)$", line.strip())
        if m:
            cache[m.group(1)] = m.group(2)
    sysroot = cache["WIDEON_ARM64_SYSROOT"]
    libs = f"{sysroot}/usr/lib/aarch64-linux-gnu:{sysroot}/lib/aarch64-linux-gnu"
    return [cache["WIDEON_QEMU_AARCH64"], "-L", "/usr/aarch64-linux-gnu", "-E", f"LD_LIBRARY_PATH={libs}"]

def count(build, path, frames, calls):
    with tempfile.NamedTemporaryFile(suffix=".log") as log:
        env = dict(os.environ, WIDEON_KERNEL=path)
        cmd = emulator(build) + ["-d", "in_asm,exec,nochain", "-D", log.name,
                                 os.path.join(build, "kernel_instructions"), str(frames), str(calls)]
        taken = subprocess.run(cmd, env=env, check=True, capture_output=True, text=True).stdout.split()[0]
        if taken != path:
            sys.exit(f"{path}: the program took {taken}")
        sizes, executed, current = {}, [], None
        for line in open(log.name, errors="replace"):
            if line.startswith("IN:"):
                current = None
            elif re.match(r"^0x[0-9a-f]+:", line):
                pc = int(line.split(":")[0], 16)
                if current is None:
                    current = pc
                    sizes[current] = 0
                sizes[current] += 1
            elif line.startswith("Trace"):
                executed.append(int(line.split("[")[1].split("/")[1], 16))
        return sum(sizes.get(pc, 0) for pc in executed)

build = sys.argv[1]
for path in sys.argv[2:] or ["neon", "scalar"]:
    short, long = (count(build, path, n, 2) - count(build, path, n, 1) for n in (512, 4096))
    print(f"{path:7s} {short / 512:6.2f} instructions a frame in a call of 512 frames, "
          f"{(long - short) / (4096 - 512):6.2f} a frame in long runs")
