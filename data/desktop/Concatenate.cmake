# cmake -DHEADER=a -DFONT=b -DOUTPUT=c -P Concatenate.cmake: writes a followed by b (when b exists).
file(READ ${HEADER} text)
if(EXISTS ${FONT})
  file(READ ${FONT} font)
  string(APPEND text "\nThe font qv-font.ttf is Inconsolata, as packaged in Debian (fonts-inconsolata):\n\n" "${font}")
endif()
file(WRITE ${OUTPUT} "${text}")
