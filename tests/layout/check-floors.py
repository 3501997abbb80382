#!/usr/bin/env python3
"""The floors as built: nothing compiled from dosworld/ or unlha/ sees an include folder under
src/, and UNLHA.DLL and the unlha command link no library built from src/.
  check-floors.py SOURCE_DIR BUILD_DIR"""
import json
import pathlib
import re
import sys

source, build = (pathlib.Path(p).resolve() for p in sys.argv[1:3])
src = str(source / "src")
faults = []

for entry in json.loads((build / "compile_commands.json").read_text()):
    file = pathlib.Path(entry["file"]).resolve()
    if not any(file.is_relative_to(source / top) for top in ("dosworld", "unlha")):
        continue
    words = entry.get("command", " ".join(entry.get("arguments", []))).split()
    if pathlib.Path(entry["directory"]).resolve().is_relative_to(build / "tests"):
        continue  # a test program that compiles a library source with its own folders
    for i, word in enumerate(words):
        folder = word[2:] if word.startswith("-I") and len(word) > 2 else ""
        if word in ("-I", "-isystem") and i + 1 < len(words):
            folder = words[i + 1]
        if folder and (folder == src or folder.startswith(src + "/")):
            faults.append(f"{file.relative_to(source)} includes from {folder}")

# Libraries built from src/ are the vb_ targets of its folders.
src_libs = set()
for lists in (source / "src").rglob("CMakeLists.txt"):
    src_libs.update(re.findall(r"(?:vb_library|add_library)\((vb_\w+)", lists.read_text()))
for target in ("unlha.dir", "vb_unlha_dll.dir"):
    link = next((build / "unlha").rglob(f"{target}/link.txt"), None)
    if link is None:
        faults.append(f"no link line for {target}")
        continue
    for lib in re.findall(r"lib(vb_\w+)\.a", link.read_text()):
        if lib in src_libs:
            faults.append(f"{target} links {lib}, built from src/")

print("\n".join(faults) or "the library stands on dosworld/ alone")
sys.exit(1 if faults else 0)
