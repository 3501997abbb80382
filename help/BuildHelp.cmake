# cmake -DOUT=<file> -DSRC=<help folder> -DTOPICS=<id;id;...> -P BuildHelp.cmake
# Joins help/head.html and help/topics/<id>.html into one HTML help file with a
# <!--topic ID--> marker and an <a name="ID"> anchor before each topic.
file(READ ${SRC}/head.html head)
set(html "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n${head}</head>\n<body>\n")
foreach(id IN LISTS TOPICS)
  file(READ ${SRC}/topics/${id}.html body)
  string(APPEND html "<!--topic ${id}-->\n<a name=\"${id}\"></a>\n${body}<hr>\n")
endforeach()
string(APPEND html "</body>\n</html>\n")
file(WRITE ${OUT}.tmp "${html}")
file(RENAME ${OUT}.tmp ${OUT})
