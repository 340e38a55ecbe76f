# What the packages say of the product, read from where it is kept rather
# than typed again: the vendor, the effect's name and the maintainer's
# address from engine/product_names.h, the copyright line and terms from
# LICENSE, and the newest release's version and date from the changelog.
# That date is also SOURCE_DATE_EPOCH, the time every file in a package
# carries, so that packages built at different times are the same bytes.
include_guard(GLOBAL)

function(wideon_product_text name out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/engine/product_names.h line REGEX " ${name} = \"")
  if(NOT line MATCHES " ${name} = \"([^\"]*)\"")
    message(FATAL_ERROR "engine/product_names.h defines no ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
wideon_product_text(kVendor WIDEON_VENDOR)
wideon_product_text(kEffectName WIDEON_EFFECT_NAME)
wideon_product_text(kMaintainerAddress WIDEON_MAINTAINER_ADDRESS)

# LICENSE: a title, "Copyright (c) YEAR HOLDER", then the terms.
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/engine/product_names.h)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) YEAR HOLDER\" line before its terms")
endif()
set(WIDEON_COPYRIGHT "${CMAKE_MATCH_1}")
set(WIDEON_LICENSE_TERMS "${CMAKE_MATCH_2}")

set(WIDEON_CHANGELOG ${PROJECT_SOURCE_DIR}/resources/changelog.in)
file(STRINGS ${WIDEON_CHANGELOG} changelog_lines)
list(GET changelog_lines 0 newest)
if(NOT newest MATCHES "^[^ ]+ \\(([^)]+)\\) ")
  message(FATAL_ERROR "resources/changelog.in: no version on its first line")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "resources/changelog.in's newest entry is ${CMAKE_MATCH_1}, the project ${PROJECT_VERSION}: "
                      "add an entry for this release")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- .*  ")
list(GET changelog_lines 0 trailer)
string(REGEX REPLACE "^ -- .*  " "" WIDEON_RELEASE_DATE "${trailer}")
execute_process(COMMAND date -u -d "${WIDEON_RELEASE_DATE}" +%s
  OUTPUT_VARIABLE WIDEON_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "resources/changelog.in: \"${WIDEON_RELEASE_DATE}\" is not a date")
endif()
execute_process(COMMAND date -u -d @${WIDEON_RELEASE_EPOCH} +%Y-%m-%d
  OUTPUT_VARIABLE WIDEON_RELEASE_DAY OUTPUT_STRIP_TRAILING_WHITESPACE)
