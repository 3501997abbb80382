/* One 64 KiB segment shared by code, data and stack; the image starts at 0x100 as in a .COM. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)
SECTIONS {
  . = 0x100;
  .text : SUBALIGN(2) { KEEP(*(.text.start)) *(.text .text.*) }
  .rodata : SUBALIGN(2) { *(.rodata .rodata.*) }
  .data : SUBALIGN(2) { *(.data .data.*) }
  __image_end = .;
  .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.*) *(COMMON) __bss_end = .; }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu.build.attributes*) }
}
/* Keep at least 6 KiB for the stack below 0xFFFE. */
ASSERT(__bss_end <= 0xE800, "the DOS stub does not fit in its segment")
ASSERT(__image_end - 0x100 < 0x6000 - 32, "the DOS stub must stay under 24 KiB")
