# The build's database step. The builder makes the program's template, QELLEA_Template.db in the
# program folder, from the schema files and the reference rows, again whenever one of them or the
# builder changes; the program reads it only to bring an older database up to its tables. The
# template is copied to Data/QELLEA.db only where nothing stands under that name (a first start):
# the database a user works in is never replaced or changed by a build.
#
#   corvanta_database_rule(<builder command> <builder target or file> <schema dir> <data dir> <program folder>)
#
# Included by db/CMakeLists.txt; the schema test includes it in a project of its own to run the
# step as the build runs it.
function(corvanta_database_rule builder builder_depends schema_dir data_dir app_dir)
  file(GLOB schema_files CONFIGURE_DEPENDS ${schema_dir}/*.sql)
  file(GLOB data_files CONFIGURE_DEPENDS ${data_dir}/*.csv)
  set(template ${app_dir}/QELLEA_Template.db)
  add_custom_command(
    OUTPUT ${template}
    COMMAND ${builder} ${schema_dir} ${data_dir} ${template}
    DEPENDS ${builder_depends} ${schema_files} ${data_files}
    COMMENT "Building the program's template database"
    VERBATIM)
  add_custom_target(qellea_template ALL DEPENDS ${template})
  # Runs at every build, so that a database removed by hand is made again at the next one.
  add_custom_target(qellea_db ALL
    COMMAND ${builder} --install ${template} ${app_dir}/Data/QELLEA.db
    DEPENDS ${template}
    VERBATIM)
  add_dependencies(qellea_db qellea_template)
endfunction()
