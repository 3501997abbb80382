/* One image from offset 0: the NE code segment and the automatic data segment both map it. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)
vb_stack_size = 0x2000;
SECTIONS {
  . = 0;
  .text : { KEEP(*(.text.head)) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  __image_end = .;
  .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.*) *(COMMON) __bss_end = .; }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu.build.attributes*) }
}
/* Image, zeroed data and stack share the 64 KiB data segment. */
ASSERT(__bss_end + vb_stack_size <= 0xFFF0, "the Win16 stub does not fit in its data segment")
